#pragma once

#include "engine/scene/Sprite.h"

// A sprite placed from its GUI_Items entry that, when configured so, pulses gently. The
// screen that owns it calls update() every frame; the item does not schedule itself.
class UIItem : public engine::Sprite {
public:
    // `name` is both the picture key in ImagesInfo.plist and the item's GUI_Name. Null when
    // the picture key is not configured: the screen goes on without the item.
    static UIItem* create(const char* name);

    using engine::Sprite::init;
    // Applies the layout entry; without one the item stays at (0, 0) and does not pulse.
    void init(const char* name);
    void update(float dt) override;

    bool bouncing = false;
    float bounceTime = 0.0f;
};
