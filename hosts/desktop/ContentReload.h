#pragma once

#include <string>
#include <vector>

#include "hosts/desktop/RunnerOptions.h"

namespace brinefall {

// Drops what the engine holds of the changed files (sheets, textures and fonts for pictures,
// loaded effects for sounds; the property lists are read anew by the game anyway), loads the
// sheets again, and rebuilds the screen on top. Answers the name of the screen rebuilt
// ("MainMenu", ...), or "" when the screen on top is not one to rebuild (the splash). A run in
// progress restarts, or with KeepRun goes on with its kinds read anew.
std::string reloadContent(const std::vector<std::string>& files, WatchMode mode);

}  // namespace brinefall
