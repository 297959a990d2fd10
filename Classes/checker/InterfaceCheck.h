#pragma once

#include <string>

#include "Classes/checker/ConfigInspector.h"

// The rules of the screens' configuration: the button and icon pictures in ImagesInfo.plist,
// their layout entries in GUI_Items, and the achievement table the game-over popup reads.
class InterfaceCheck {
public:
    InterfaceCheck(ConfigInspector& inspector, const engine::PlistDictionary& gameInfo,
                   const engine::PlistDictionary& imagesInfo);

    void run();

private:
    void checkPictures();
    void checkLayout();
    void checkLayoutEntry(const char* name, const char* what, bool pulsing,
                          const engine::PlistArray& layout);
    void checkAchievements();

    ConfigInspector& inspect;
    const engine::PlistDictionary& gameInfo;
    const engine::PlistDictionary& imagesInfo;
};
