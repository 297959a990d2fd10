#pragma once

#include <string>

namespace brinefall {

// A new file name for a player's screenshot in "screenshots" under the user-data folder,
// "brinefall-YYYYMMDD-HHMMSS.png" (local time, "-2" and on for more in one second). Makes the
// folder; empty, with `error`, when it cannot.
std::string newScreenshotPath(const std::string& userDataFolder, std::string& error);

}  // namespace brinefall
