/*
 * Creates a scene node and gives it the attached view's visible size before the base init.
 */
#include "engine/scene/Scene.h"

#include "engine/view/View.h"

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
