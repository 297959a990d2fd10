// The configuration checker over a broken configuration: the input stands for one of the
// three property lists (its first byte says which), the shipped assets for everything else.
// Whatever it reads, the checker answers with a report whose status matches its problems.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/ConfigChecker.h"
#include "FuzzSupport.h"
#include "engine/files/FileUtils.h"

namespace {
const char* const kFiles[] = {"GameInfo.plist", "ImagesInfo.plist", "SoundsInfo.plist"};
std::string shipped[std::size(kFiles)];

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    fuzz::linkIntoWorkFolder(
        {BRINEFALL_ASSETS "/Font", BRINEFALL_ASSETS "/Images", BRINEFALL_ASSETS "/Sounds"});
    for (std::size_t index = 0; index < std::size(kFiles); ++index)
        shipped[index] = fileText(std::string(BRINEFALL_ASSETS "/") + kFiles[index]);
    engine::FileUtils::shared().setAssetRoot(fuzz::workFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t replaced = data[0] % std::size(kFiles);
    for (std::size_t index = 0; index < std::size(kFiles); ++index) {
        const std::string& text = shipped[index];
        if (index == replaced)
            fuzz::writeInput(kFiles[index], data + 1, size - 1);
        else
            fuzz::writeInput(kFiles[index], reinterpret_cast<const uint8_t*>(text.data()),
                             text.size());
    }
    const ConfigReport report = ConfigChecker::checkAllDensities();
    FUZZ_CHECK(report.exitStatus() == (report.errorCount() > 0 ? 1 : 0));
    for (const ConfigReport::Problem& problem : report.problems())
        FUZZ_CHECK(!problem.file.empty() && !problem.what.empty());
    fuzz::drainPool();
    return 0;
}
