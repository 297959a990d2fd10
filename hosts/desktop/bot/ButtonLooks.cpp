/*
 * A cache of sprite frames that holds one reference to each frame, from its first successful
 * lookup until the destructor.
 */
#include "hosts/desktop/bot/ButtonLooks.h"

#include "engine/render/SpriteFrame.h"
#include "hosts/desktop/bot/ScreenButtons.h"

namespace brinefall {

ButtonLooks::~ButtonLooks() {
    for (const auto& [key, frame] : known) frame->release();
}

engine::SpriteFrame* ButtonLooks::configured(const char* key) {
    // The map's keys are strings, so equal text matches whatever pointer it comes from.
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    engine::SpriteFrame* frame = configuredLook(key);
    if (!frame) return nullptr;
    frame->retain();
    known.emplace(key, frame);
    return frame;
}

}  // namespace brinefall
