#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A button inside a Menu. Content size = its normal look's; anchor (0.5, 0.5). The menu
// calls selected() while a finger holds it, unselected() when the finger leaves or lifts,
// and activate() when the finger lifts over it.
class MenuItem : public Node {
public:
    // Receives the item that was tapped.
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { onActivate = std::move(callback); }
    // A disabled item takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabledNow; }
    bool isSelected() const { return selectedNow; }

    virtual void selected();
    virtual void unselected();
    // Runs the callback if enabled.
    virtual void activate();

    // Hit test in world coordinates (inverse world transform, so anchor, scale and rotation
    // count); also false when the item or an ancestor is invisible.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem();

private:
    Callback onActivate;
    bool enabledNow = true;
    bool selectedNow = false;
};

// An item shown by one of three nodes (usually sprites): normal, selected (pressed) and
// disabled. Missing selected or disabled looks fall back to the normal one. The looks become
// the item's children, anchored bottom-left at its origin; the item also holds them itself,
// so removing its children leaves it with looks that still live (shown nowhere).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithLooks(Node* normal, Node* selected, Node* disabled, Callback callback);
    ~MenuItemSprite() override;

    Node* getNormalImage() const { return normalLook; }
    Node* getSelectedImage() const { return selectedLook; }
    Node* getDisabledImage() const { return disabledLook; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;

private:
    void showLook();

    Node* normalLook = nullptr;  // retained, like the other two
    Node* selectedLook = nullptr;
    Node* disabledLook = nullptr;
};

// A MenuItemSprite whose looks are sprites of named frames of the sprite-frame cache; an
// empty name means no such look.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFrame, const std::string& selectedFrame,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFrame, const std::string& selectedFrame,
                                 const std::string& disabledFrame, Callback callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
