// The configuration checker over a broken configuration: the input stands for one of the
// three property lists (its first byte says which), the shipped assets for everything else.
// Whatever it reads, the checker answers with a report whose status matches its problems.
#include <cstdint>

#include "Classes/checker/ConfigChecker.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    fuzz::prepareConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!fuzz::writeConfigurationFrom(data, size)) return 0;
    const ConfigReport report = ConfigChecker::checkAllDensities();
    FUZZ_CHECK(report.exitStatus() == (report.errorCount() > 0 ? 1 : 0));
    for (const ConfigReport::Problem& problem : report.problems())
        FUZZ_CHECK(!problem.file.empty() && !problem.what.empty());
    fuzz::drainPool();
    return 0;
}
