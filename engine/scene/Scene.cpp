#include "engine/scene/Scene.h"

#include "engine/platform/View.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    return autoreleasedIfInitialised(scene, scene->init());
}

bool Scene::init() {
    setContentSize(View::attachedVisibleSize());
    return Node::init();
}

}  // namespace engine
