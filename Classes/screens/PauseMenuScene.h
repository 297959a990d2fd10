#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class GameFieldBaseScene;

// The menu laid over a paused run: back to the screen that started it, restart, continue.
// The play scene has paused everything before it opens this; the buttons call back into it.
class PauseMenuScene : public engine::Layer {
public:
    static constexpr float kButtonSpacing = 80.0f;

    static engine::Scene* scene();
    static PauseMenuScene* create();
    bool init() override;

    virtual void menuBackCallback(engine::Ref* sender);
    virtual void menuRestartCallback(engine::Ref* sender);
    virtual void menuContinueCallback(engine::Ref* sender);

    // The play scene that opened this menu; not owned.
    GameFieldBaseScene* playScene = nullptr;
};
