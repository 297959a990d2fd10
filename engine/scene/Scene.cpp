#include "engine/scene/Scene.h"

#include "engine/platform/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return autoreleasedIfInitialised(scene, scene->init());
}

bool Scene::init() {
    setContentSize(Director::shared().visibleSize());
    return Node::init();
}

}  // namespace engine
