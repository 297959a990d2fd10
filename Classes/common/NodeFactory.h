#pragma once

#include <utility>

#include "engine/scene/Scene.h"

// The game's screens are created the same way: construct (the engine zero-fills the
// storage), initialise, and hand to the release pool; an object whose initialisation fails
// is deleted and nothing is returned.
template <typename T, typename... Args>
T* createInitialised(Args&&... args) {
    T* node = new T();
    return engine::autoreleasedIfInitialised(node, node->init(std::forward<Args>(args)...));
}

// A new scene holding one new layer of type T, which callers take back as its first child.
template <typename T>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(T::create());
    return scene;
}
