/*
 * Creates the pause menu as a plain layer whose setup is the base layer's.
 */
#include "Classes/PauseMenuScene.h"

#include "Classes/NodeFactory.h"

engine::Scene* PauseMenuScene::scene() { return sceneWithLayer<PauseMenuScene>(); }

PauseMenuScene* PauseMenuScene::create() { return createInitialised<PauseMenuScene>(); }

bool PauseMenuScene::init() { return Layer::init(); }
