#pragma once

#include <string>
#include <vector>

#include "engine/files/PropertyList.h"

// The three configuration files, read by the engine's property-list reader through the
// current lookup, as every screen of the game reads them. They are autoreleased: they live
// until the lookup that found them drains the pool.
class ConfigFiles {
public:
    ConfigFiles();

    bool complete() const { return gameInfo && imagesInfo && soundsInfo; }
    // What the engine logged while reading them; the shipped files must give nothing.
    const std::vector<std::string>& complaints() const { return logLines; }

    const engine::PlistDictionary& game() const { return *gameInfo; }
    const engine::PlistDictionary& images() const { return *imagesInfo; }
    const engine::PlistDictionary& sounds() const { return *soundsInfo; }

private:
    const engine::PlistDictionary* gameInfo = nullptr;
    const engine::PlistDictionary* imagesInfo = nullptr;
    const engine::PlistDictionary* soundsInfo = nullptr;
    std::vector<std::string> logLines;
};
