/*
 * Sizes a layer to the visible area of the attached view and supplies input handlers that do
 * nothing, so a subclass overrides just the events it uses.
 */
#include "engine/scene/Layer.h"

#include "engine/view/View.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    return autoreleasedIfInitialised(layer, layer->init());
}

bool Layer::init() {
    // Read once, at creation: nothing here follows a later change of the view's size.
    setContentSize(View::attachedVisibleSize());
    return Node::init();
}

void Layer::touchesBegan(const TouchSet&) {}
void Layer::touchesMoved(const TouchSet&) {}
void Layer::touchesEnded(const TouchSet&) {}
void Layer::touchesCancelled(const TouchSet&) {}

bool Layer::keyPressed(Key) { return false; }
bool Layer::keyReleased(Key) { return false; }
void Layer::focusLost() {}

const char* keyWord(Key key) {
    switch (key) {
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Accept:
            return "accept";
        case Key::Back:
            return "back";
        case Key::Pause:
            return "pause";
        case Key::Fire:
            return "fire";
    }
    // Reached only by a value outside the listed keys, such as one cast from an integer.
    return "?";
}

}  // namespace engine
