/*
 * Creates the game-over layer, which is ready as soon as the base layer has initialised. The
 * distance and achievement values handed to it are not kept, and its menu and game-services
 * callbacks return without touching the scene, whatever order they come in.
 */
#include "Classes/GameOverScene.h"

#include "Classes/NodeFactory.h"

engine::Scene* GameOverScene::scene() { return sceneWithLayer<GameOverScene>(); }

GameOverScene* GameOverScene::create() { return createInitialised<GameOverScene>(); }

GameOverScene::~GameOverScene() = default;

bool GameOverScene::init() { return Layer::init(); }

void GameOverScene::setDistanceAndAchievements(int, bool, bool, bool, bool, int, int, int) {}

void GameOverScene::menuBackCallback(engine::Ref*) {}

void GameOverScene::menuRestartCallback(engine::Ref*) {}

void GameOverScene::gameCenterAlertCallback(const char*) {}

void GameOverScene::gameCenterRateDoneCallback() {}

void GameOverScene::gameCenterBackTappedCallback(engine::Ref*) {}

void GameOverScene::gameCenterGoToGCTappedCallback(engine::Ref*) {}

void GameOverScene::gameCenterDontAgainTappedCallback(engine::Ref*) {}

void GameOverScene::hideAchievementMenu() {}
