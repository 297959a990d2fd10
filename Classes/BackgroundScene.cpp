/*
 * Sets the layer up by initialising the base and then requesting per-frame updates, whose handler
 * here leaves everything as it is.
 */
#include "Classes/BackgroundScene.h"

#include "Classes/NodeFactory.h"

engine::Scene* BackgroundScene::scene() { return sceneWithLayer<BackgroundScene>(); }

BackgroundScene* BackgroundScene::create() { return createInitialised<BackgroundScene>(); }

bool BackgroundScene::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void BackgroundScene::update(float) {}
