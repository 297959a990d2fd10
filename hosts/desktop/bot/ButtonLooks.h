#pragma once

#include <map>
#include <string>

namespace engine {
class SpriteFrame;
}

namespace brinefall {

// The configured looks of the buttons the bot presses, read from ImagesInfo.plist once: the
// bot asks for them every frame it waits on a screen, and the file does not change while the
// game runs.
class ButtonLooks {
public:
    ButtonLooks() = default;
    ~ButtonLooks();
    ButtonLooks(const ButtonLooks&) = delete;
    ButtonLooks& operator=(const ButtonLooks&) = delete;

    // The frame configured under `key`; null when it names none (asked again next time, in
    // case the sheets were not loaded yet).
    engine::SpriteFrame* configured(const char* key);

private:
    std::map<std::string, engine::SpriteFrame*> known;  // retained
};

}  // namespace brinefall
