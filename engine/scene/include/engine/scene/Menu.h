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
// Without a mouse, one item of the running scene's front-most menus has the keyboard focus
// (see KeyDispatcher): a bright frame shows behind it while it has it. The back item, when
// set, is the one the Back key presses.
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

    // Null clears the focus; an item not held by this menu is refused.
    void setFocusedItem(MenuItem* item);
    MenuItem* getFocusedItem() const;
    void setBackItem(MenuItem* item);
    MenuItem* getBackItem() const;
    // Where the keyboard focus starts when it comes to this menu: the item that goes on
    // playing rather than the one that leaves. Null (the default): the first item.
    void setStartItem(MenuItem* item);
    MenuItem* getStartItem() const;
    // Items that can take the focus or a key press now: enabled and visible, in a visible,
    // enabled menu.
    bool canPress(const MenuItem* item) const;

    // Called by the touch dispatcher. touchBegan answers whether the menu claims the touch.
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

    void onExit() override;
    // The focus frame, behind the items.
    void draw(RenderContext& context) override;
    ~Menu() override;

    // How far the focus frame stands off the focused item and how thick it is, in points,
    // and its colour.
    static constexpr float kFocusMargin = 4.0f;
    static constexpr float kFocusThickness = 2.0f;
    static const Color4B kFocusColor;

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

    std::vector<Hold> holds;       // both retained
    MenuItem* focused = nullptr;   // retained, like the back and start items; all count only
    MenuItem* backItem = nullptr;  // while they are children
    MenuItem* startItem = nullptr;
    bool enabled = true;
};

}  // namespace engine
