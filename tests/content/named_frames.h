#pragma once

#include <string>
#include <vector>

#include "config_files.h"

struct NamedFrame {
    std::string where;  // the key that names it, or "fixed in the game"
    std::string name;
};

// Every sprite-frame name that the configuration or the game's code names: the frames of
// every "-image" key of ImagesInfo.plist but the picture files, the character description
// pictures, the boss warnings, the achievement pictures and the frames the code fixes.
std::vector<NamedFrame> namedFrames(const ConfigFiles& config);
