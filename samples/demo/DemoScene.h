#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "samples/demo/DemoLayout.h"

namespace engine::demo {

// The demo: one of each drawing feature (atlas sprites, trimmed and rotated frames,
// parent transforms, tint, opacity, an additive flash, a label, colour layers, a progress
// bar, a menu) at the places DemoLayout names. The runner shows it with --demo; the
// renderer tests check its pixels. Its assets lie in demoAssetDirectory(), which must be
// the file lookup's asset root.
class DemoLayer : public Layer {
public:
    static Scene* scene();
    static DemoLayer* create();
    bool init() override;
    void update(float dt) override;

    // The button re-lights the flash.
    void flash();

private:
    DemoLayer() = default;

    void addSprites();
    void addFlash();
    void addBarLabelAndMenu();
    void addVeil();

    Sprite* flashSprite = nullptr;
    float flashLevel = 1.0f;
};

std::string demoAssetDirectory();

}  // namespace engine::demo
