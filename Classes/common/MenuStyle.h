#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {
class PlistDictionary;
class SpriteFrame;
}  // namespace engine

// The look the menu screens share: image buttons whose pressed look is the same picture
// darkened, and the fonts chosen by the screen's density class.
class MenuStyle {
public:
    // Normal look and a pressed look tinted (128, 128, 128).
    static engine::MenuItemSprite* button(engine::SpriteFrame* frame,
                                          engine::MenuItem::Callback callback);
    // The same with a disabled look tinted (60, 60, 60).
    static engine::MenuItemSprite* buttonWithDisabledLook(engine::SpriteFrame* frame,
                                                          engine::MenuItem::Callback callback);
    // The frame named under `key` of ImagesInfo.plist; null, with a log line naming the file
    // and key, when the key is absent or names no loaded frame.
    static engine::SpriteFrame* configuredFrame(const engine::PlistDictionary& images,
                                                const char* key);

    // Counters and the distance, for the running screen or for a named density.
    static std::string counterFont();
    static std::string counterFont(bool hd);
    // The achievement popup's name.
    static std::string popupFont();
    static std::string popupFont(bool hd);
};
