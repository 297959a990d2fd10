#include "hosts/desktop/InstallPaths.h"

#include <filesystem>
#include <system_error>

namespace brinefall {

namespace {

namespace fs = std::filesystem;

// Empty when `name` is not in the data folder of an install around this runner.
std::string installed(const char* name) {
    std::error_code failed;
    const fs::path self = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return "";
    const fs::path prefix = self.parent_path().parent_path();
    const fs::path path = prefix / "share" / "games" / "brinefall" / name;
    return fs::exists(path, failed) ? path.string() : "";
}

}  // namespace

std::string defaultAssetsFolder() {
    const std::string folder = installed("assets");
    return folder.empty() ? "assets" : folder;
}

std::string defaultHostJar() {
    const std::string jar = installed("brinefall-host.jar");
    return jar.empty() ? BRINEFALL_HOST_JAR : jar;
}

}  // namespace brinefall
