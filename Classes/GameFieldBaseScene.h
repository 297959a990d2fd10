/*
 * Declares the play scene's layer, which other code reaches through shared() and which hands out
 * its field and background.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class BackgroundScene;
class Coin;
class GameFieldScene;

// The play scene: background, field and overlay (counters, pause button, tutorial, game over).
class GameFieldBaseScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static GameFieldBaseScene* create();
    // Returns null before a scene has initialised and after the current one is destroyed; it does
    // not create one.
    static GameFieldBaseScene* shared();
    bool init() override;
    ~GameFieldBaseScene() override;

    void coinPickup(Coin* coin);
    void handleKill();
    void gameOverCallBack(bool over);
    void pauseMenuAction(engine::Ref* sender);
    void removePauseMenu();
    void gameRestart();
    void reset();

    GameFieldScene* getField() const { return field; }
    BackgroundScene* getBackground() const { return background; }

private:
    // Both pointers start null, so users of the getters must allow for that.
    GameFieldScene* field = nullptr;
    BackgroundScene* background = nullptr;
};
