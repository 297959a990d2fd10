#pragma once

#include "engine/scene/Key.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

// A full-screen node that can take touches. Every touch-enabled layer of the running scene,
// however deeply nested, receives each touch that no menu claimed, as sets per event: a
// layer gets all the touches that began (moved, ended, were cancelled) in one event in one
// call, and only those.
//
// Keys go to the keyboard-enabled layers of the running scene, front-most first, until one
// answers that it took the key; the menus' focus gets the keys no layer took.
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

    void setKeyboardEnabled(bool enabled) { keyInput = enabled; }
    bool isKeyboardEnabled() const { return keyInput; }

    // True when the layer took the key; the key then goes no further.
    virtual bool keyPressed(Key key);
    virtual bool keyReleased(Key key);
    // The window lost the focus (the host asks this only where the player wants a pause).
    virtual void focusLost();

protected:
    Layer() = default;

private:
    bool touchInput = false;
    bool keyInput = false;
};

}  // namespace engine
