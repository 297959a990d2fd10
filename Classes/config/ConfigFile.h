#pragma once

#include <string>

#include "engine/files/PropertyList.h"

// The game's three configuration files, read anew by every caller: nothing is cached, so a
// screen always sees the files as they are when it is set up.
class ConfigFile {
public:
    static constexpr const char* kGameInfo = "GameInfo.plist";
    static constexpr const char* kImagesInfo = "ImagesInfo.plist";
    static constexpr const char* kSoundsInfo = "SoundsInfo.plist";

    // Looks the file up in the search paths and loads it. The dictionary belongs to the
    // release pool. Null, with a log line naming the file, when it is missing or unreadable.
    static const engine::PlistDictionary* load(const char* fileName);

    // "Landscape" (exactly) under QX_Orientation; any other text means portrait.
    static bool isLandscape(const engine::PlistDictionary& gameInfo);
    // A configured sound file name as an asset path under "Sounds/".
    static std::string soundPath(const std::string& fileName);
    // A configured picture file name as an asset path under "Images/".
    static std::string imagePath(const std::string& fileName);
};
