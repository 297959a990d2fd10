#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

// A full-screen node that can take touches. Every touch-enabled layer of the running scene,
// however deeply nested, receives each touch that no menu claimed, as sets per event: a
// layer gets all the touches that began (moved, ended, were cancelled) in one event in one
// call, and only those.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled) { touchInput = enabled; }
    bool isTouchEnabled() const { return touchInput; }

    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);

protected:
    Layer() = default;

private:
    bool touchInput = false;
};

}  // namespace engine
