/*
 * Publishes the most recently initialised play scene through shared(); the gameplay and menu
 * callbacks here do nothing.
 */
#include "Classes/GameFieldBaseScene.h"

#include "Classes/NodeFactory.h"

namespace {
GameFieldBaseScene* current = nullptr;
}

engine::Scene* GameFieldBaseScene::scene() { return sceneWithLayer<GameFieldBaseScene>(); }

GameFieldBaseScene* GameFieldBaseScene::create() { return createInitialised<GameFieldBaseScene>(); }

GameFieldBaseScene* GameFieldBaseScene::shared() { return current; }

bool GameFieldBaseScene::init() {
    if (!Layer::init()) return false;
    current = this;
    return true;
}

GameFieldBaseScene::~GameFieldBaseScene() {
    // A new scene can initialise before the old one is destroyed. The test keeps the old
    // destructor from clearing the pointer to the newer scene.
    if (current == this) current = nullptr;
}

void GameFieldBaseScene::coinPickup(Coin*) {}
void GameFieldBaseScene::handleKill() {}
void GameFieldBaseScene::gameOverCallBack(bool) {}
void GameFieldBaseScene::pauseMenuAction(engine::Ref*) {}
void GameFieldBaseScene::removePauseMenu() {}
void GameFieldBaseScene::gameRestart() {}
void GameFieldBaseScene::reset() {}
