#pragma once

#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

// Holds menu items and answers touches for them. A touch that begins on an enabled item of a
// visible, enabled menu belongs to the menu (layers never see it): the item shows its pressed
// look while the finger is over it and its callback runs when the finger lifts over it. A
// menu may hold several fingers at once, each on its own item.
//
// Sized to the visible area at the origin, anchored bottom-left. Children that are not menu
// items are drawn but take no touches.
class Menu : public Node {
public:
    static Menu* create();
    // Null entries are skipped.
    static Menu* create(const std::vector<MenuItem*>& items);
    bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu takes no new touches; a held item then neither fires nor stays pressed.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    // The item a new touch at this world point would press: the topmost enabled, visible
    // item under it, or null (also when the menu is disabled or not visible).
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    // Called by the touch dispatcher. touchBegan answers whether the menu claims the touch.
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    void onExit() override;
    ~Menu() override;

protected:
    Menu() = default;

private:
    struct Hold {
        Touch* touch;
        MenuItem* item;
    };

    Hold* holdFor(const Touch* touch);
    void finishHold(Touch* touch, bool activate);
    void refreshSelection();

    std::vector<Hold> holds;  // both retained
    bool enabled = true;
};

}  // namespace engine
