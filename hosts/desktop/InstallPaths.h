#pragma once

#include <string>

namespace brinefall {

// An installed runner, PREFIX/games/brinefall, finds what it ships from its own place, so
// that a package unpacked anywhere works: the assets in PREFIX/share/games/brinefall/assets
// and the host class's jar beside them. A runner in a build tree uses ./assets and the jar
// of its build.
std::string defaultAssetsFolder();
std::string defaultHostJar();

}  // namespace brinefall
