#include "engine/scene/Layer.h"

#include "engine/platform/View.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIfInitialised(layer, layer->init());
}

bool Layer::init() {
    setContentSize(View::attachedVisibleSize());
    return Node::init();
}

void Layer::touchesBegan(const TouchSet&) {}
void Layer::touchesMoved(const TouchSet&) {}
void Layer::touchesEnded(const TouchSet&) {}
void Layer::touchesCancelled(const TouchSet&) {}

}  // namespace engine
