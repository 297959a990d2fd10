#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameFieldBaseScene;

// The menu laid over a paused run: back to the title, restart, continue.
class PauseMenuScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static PauseMenuScene* create();
    bool init() override;

    // The play scene that opened this menu; not owned.
    GameFieldBaseScene* playScene = nullptr;
};
