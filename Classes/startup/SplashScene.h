#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

// The first screen: shows the splash picture while the sprite sheets load, then brings the
// main menu up on top of itself.
class SplashScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashScene* create();

    bool init() override;
    // Runs once, shortly after the splash is first shown, so that the picture is on screen
    // while the sheets load.
    void continueLoading();

private:
    engine::Sprite* splashSprite = nullptr;
};
