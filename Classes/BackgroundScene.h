#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The sea behind the play field: a back layer and an optional middle layer, each drawn as two
// copies that scroll and wrap so the picture never ends.
class BackgroundScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static BackgroundScene* create();
    bool init() override;
    void update(float dt) override;

    bool scrolling = false;
    float speedFactor = 1.0f;
};
