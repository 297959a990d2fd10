#pragma once

#include <set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Key.h"

namespace engine {

class Layer;
class Menu;
class MenuItem;
class Node;

// Routes the host's keys into the running scene. A pressed key goes to each keyboard-enabled
// layer, front-most first, until one takes it; a released key goes to all of them. Keys no
// layer took drive the menus' focus:
//  - the focus lives among the items of the front-most layer that holds a visible, enabled
//    menu (an overlay's buttons, not the screen's under it);
//  - a direction moves it to the nearest item that way (the first press shows it on the
//    group's start item, or its first); Accept presses the focused item, running its
//    callback as a tap does;
//  - Back (and Pause) press that layer's back item, when one of its menus has one.
// A key is one press until it is released: a press of a key already down (a host's repeat,
// a second key of the same meaning, a key held while a new screen appeared) reaches nobody,
// so a screen only acts on keys pressed while it is up. Losing the focus lets go of all.
class KeyDispatcher {
public:
    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;
    ~KeyDispatcher();

    void handleKey(Key key, bool pressed);
    // Tells every keyboard-enabled layer of the running scene.
    void handleFocusLost();
    // A pointer (a mouse with no button held) over an item of the focus group, in points,
    // gives it the focus, as a hovered button shows it.
    void pointAt(const Vec2& point);

    // The focused item, or null (none yet, or it has gone).
    MenuItem* focusedItem() const;
    // Forgets the focus (scene stack reset).
    void reset();

private:
    void collectLayers();
    bool collectFocusGroup();
    void moveFocus(Key direction);
    void focus(Menu* menu, MenuItem* item);
    bool pressBackItem();

    Menu* focusMenu = nullptr;  // retained
    std::set<Key> held;
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
    // The items that can take the focus now, with the menu holding each.
    std::vector<std::pair<Menu*, MenuItem*>> items;
};

}  // namespace engine
