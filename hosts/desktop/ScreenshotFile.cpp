/*
 * Names a screenshot by local time and by the files already there. It makes the folder but not the
 * file, so a second call in the same second gets a new name only once the first picture is on
 * disk.
 */
#include "hosts/desktop/ScreenshotFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace brinefall {

namespace fs = std::filesystem;

std::string newScreenshotPath(const std::string& userDataFolder, std::string& error) {
    const fs::path folder = fs::path(userDataFolder) / "screenshots";
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
        error = folder.string() + ": cannot make the screenshot folder: " + failed.message();
        return "";
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "brinefall-%Y%m%d-%H%M%S", &local);
    fs::path path = folder / (std::string(stamp) + ".png");
    // With "…-120000.png" taken, the next try is "…-120000-2.png". A failed check counts as not
    // there and ends the loop.
    for (int n = 2; fs::exists(path, failed); ++n)
        path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return path.string();
}

}  // namespace brinefall
