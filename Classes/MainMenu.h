#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// The title screen. For now it shows the menu background only.
class MainMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    static MainMenu* create();

    bool init() override;
};
