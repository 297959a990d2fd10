/*
 * Checks the configuration of an asset folder for all densities and prints what the checker found,
 * handing the report's exit status on as the command's own.
 */
#include "hosts/desktop/CheckConfigCommand.h"

#include <cstdio>

#include "Classes/checker/ConfigChecker.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "hosts/desktop/InstallPaths.h"

namespace brinefall {

int runCheckConfig(const std::vector<std::string>& arguments) {
    std::string assets = defaultAssetsFolder();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // With no folder after it, --assets falls through to the refusal below. Given twice, the
        // last one counts.
        if (arguments[i] == "--assets" && i + 1 < arguments.size()) {
            assets = arguments[++i];
            continue;
        }
        std::fprintf(stderr, "brinefall: check-config takes only --assets DIR, got '%s'\n",
                     arguments[i].c_str());
        return 2;
    }
    // Set before the check, so that the files are looked up in the chosen folder and not
    // elsewhere.
    engine::FileUtils::shared().setAssetRoot(assets);
    const ConfigReport report = ConfigChecker::checkAllDensities();
    // What the check loaded (lists, decoded pictures) goes before the report is printed.
    engine::AutoreleasePool::current().drain();
    for (const std::string& line : report.lines()) std::printf("%s\n", line.c_str());
    return report.exitStatus();
}

}  // namespace brinefall
