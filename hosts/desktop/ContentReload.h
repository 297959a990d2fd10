#pragma once

#include <string>
#include <vector>

namespace brinefall {

// How changed content reaches a run in progress: the run starts again with it, or it keeps
// going and what spawns from now on is made from the new content.
enum class RunReload { Restart, Keep };

// Drops what the engine holds of the changed files (sheets, textures and fonts for pictures,
// loaded effects for sounds; the property lists are read anew by the game anyway), loads the
// sheets again, and rebuilds the screen on top. Answers the name of the screen rebuilt
// ("MainMenu", ...), or "" when the screen on top is not one to rebuild (the splash).
std::string reloadContent(const std::vector<std::string>& files, RunReload run);

}  // namespace brinefall
