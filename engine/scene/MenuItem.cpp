/*
 * Holds an item's enabled and selected state, hit-tests points and runs the callback.
 * MenuItemSprite adds up to three child nodes as looks, and its state changes all end in
 * showLook(), which picks the one to show. MenuItemImage makes those looks from sprite frame names
 * and passes them to the same initWithLooks().
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

// The position names the middle of the item: one of 100 by 40 at (200, 100) spans 150 to 250
// across and 80 to 120 up.
MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void MenuItem::setEnabled(bool enabled) { enabledNow = enabled; }

void MenuItem::selected() { selectedNow = true; }

void MenuItem::unselected() { selectedNow = false; }

void MenuItem::activate() {
    if (!enabledNow || !onActivate) return;
    // Called from a copy, with the item kept alive: the callback may replace or clear
    // itself, or take the item out of its menu.
    const Callback callback = onActivate;
    retain();
    callback(this);
    release();
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    if (!isVisibleInTree()) return false;
    // In node space the item is an upright rectangle from the origin, whatever its anchor, scale
    // or rotation and those of its ancestors.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    MenuItemSprite* item = new MenuItemSprite();
    return autoreleasedIfInitialised(
        item, item->initWithLooks(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithLooks(Node* normal, Node* selected, Node* disabled,
                                   Callback callback) {
    if (!Node::init()) return false;
    setCallback(std::move(callback));
    // Lines up a look's origin corner with the item's. The look is held both as a child and by its
    // slot, so the slot stays valid if the child is removed; a null look leaves the slot null.
    const auto adopt = [this](Node*& slot, Node* look) {
        if (!look) return;
        look->setAnchorPoint(Vec2::ZERO);
        look->setPosition(Vec2::ZERO);
        addChild(look);
        assignRetained(slot, look);
    };
    adopt(normalLook, normal);
    adopt(selectedLook, selected);
    adopt(disabledLook, disabled);
    // The normal look alone sets the touch area, by its content size without its own scale. With
    // no normal look the size is zero.
    setContentSize(normal ? normal->getContentSize() : Size::ZERO);
    showLook();
    return true;
}

MenuItemSprite::~MenuItemSprite() {
    safeRelease(normalLook);
    safeRelease(selectedLook);
    safeRelease(disabledLook);
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base call changes the flag first, since showLook() reads it; selected() and unselected()
    // keep the same order.
    MenuItem::setEnabled(enabled);
    showLook();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showLook();
}

// Exactly one look is visible; a missing one falls back to the normal look.
void MenuItemSprite::showLook() {
    Node* shown = normalLook;
    if (!isEnabled() && disabledLook) shown = disabledLook;
    // The selected look needs an enabled item: one disabled while pressed shows its disabled look
    // or, lacking that, the normal one.
    if (isEnabled() && isSelected() && selectedLook) shown = selectedLook;
    for (Node* look : {normalLook, selectedLook, disabledLook}) {
        if (look) look->setVisible(look == shown);
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFrame,
                                     const std::string& selectedFrame, Callback callback) {
    return create(normalFrame, selectedFrame, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFrame,
                                     const std::string& selectedFrame,
                                     const std::string& disabledFrame, Callback callback) {
    const auto look = [](const std::string& name) -> Node* {
        // An empty name makes no sprite, so showLook() falls back for that state; the shorter
        // create() passes one for the disabled look.
        return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
    };
    MenuItemImage* item = new MenuItemImage();
    return autoreleasedIfInitialised(
        item, item->initWithLooks(look(normalFrame), look(selectedFrame), look(disabledFrame),
                                  std::move(callback)));
}

}  // namespace engine
