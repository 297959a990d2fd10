#pragma once

#include <cstddef>

#include "Classes/checker/ConfigInspector.h"

// The rules of the character roster: the keys of every GFO_Characters entry, the roster's
// size against the saved progress, and each character's pictures in ImagesInfo.plist.
class RosterCheck {
public:
    RosterCheck(ConfigInspector& inspector, const engine::PlistDictionary& gameInfo,
                const engine::PlistDictionary& imagesInfo);

    void run();

private:
    void checkCharacter(const engine::PlistDictionary& character);
    void checkPictures(std::size_t count);

    ConfigInspector& inspect;
    const engine::PlistDictionary& gameInfo;
    const engine::PlistDictionary& imagesInfo;
};
