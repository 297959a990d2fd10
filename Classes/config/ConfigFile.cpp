/*
 * Finds and loads configuration files, and turns some of their values into a flag or asset paths.
 */
#include "Classes/config/ConfigFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

const engine::PlistDictionary* ConfigFile::load(const char* fileName) {
    const std::string fullPath = engine::FileUtils::shared().fullPathForFilename(fileName);
    if (fullPath.empty()) {
        engine::log("%s: not found in the search paths or the asset root", fileName);
        return nullptr;
    }
    return engine::PlistDictionary::createWithContentsOfFile(fullPath);
}

bool ConfigFile::isLandscape(const engine::PlistDictionary& gameInfo) {
    // Case counts: "landscape" in lower case means portrait.
    return gameInfo.textForKey("QX_Orientation") == "Landscape";
}

std::string ConfigFile::soundPath(const std::string& fileName) { return "Sounds/" + fileName; }

std::string ConfigFile::imagePath(const std::string& fileName) { return "Images/" + fileName; }
