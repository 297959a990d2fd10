/*
 * Turns touches into activations of menu items. touchBegan() pairs the touch with the item under
 * it in a hold; every later move recomputes which items look pressed, and the lift or cancel ends
 * the hold and may fire the item. Held, focused, back and start items are retained, so they
 * outlive their removal from the menu, and the code checks their parent before using them. The
 * focused item also gets a frame drawn around it.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/scene/RenderContext.h"
#include "engine/view/View.h"

namespace engine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    return autoreleasedIfInitialised(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setContentSize(View::attachedVisibleSize());
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    return true;
}

Menu::~Menu() {
    // finishHold() gives back the references that touchBegan() took; holds still open at
    // destruction are released here.
    for (Hold& held : holds) {
        held.touch->release();
        held.item->release();
    }
    safeRelease(focused);
    safeRelease(backItem);
    safeRelease(startItem);
}

void Menu::setEnabled(bool value) {
    enabled = value;
    refreshSelection();
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    if (!enabled || !isVisibleInTree()) return nullptr;
    const std::vector<Node*>& children = getChildren();
    // Children are stored in drawing order, so the walk from the back finds the item drawn on top
    // first. Disabled items are passed over, and a touch on one can reach an enabled item beneath
    // it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    MenuItem* item = itemForTouch(touch->location());
    if (!item) return false;
    touch->retain();
    item->retain();
    // Two fingers on the same item make two holds, each of which can fire it when lifted.
    holds.push_back({touch, item});
    refreshSelection();
    return true;
}

void Menu::touchMoved(Touch*) { refreshSelection(); }

void Menu::touchEnded(Touch* touch) { finishHold(touch, true); }

void Menu::touchCancelled(Touch* touch) { finishHold(touch, false); }

// Open holds end as cancelled, so a finger lifted after the menu has left the scene fires nothing.
void Menu::onExit() {
    while (!holds.empty()) finishHold(holds.back().touch, false);
    setFocusedItem(nullptr);
    Node::onExit();
}

const Color4B Menu::kFocusColor(255, 244, 170, 255);

void Menu::setFocusedItem(MenuItem* item) {
    // An item that is not a child of this menu clears the focus instead of being remembered.
    assignRetained(focused, item && item->getParent() == this ? item : nullptr);
}

// Four bars around the item, so the item itself stays as it looks.
void Menu::draw(RenderContext& context) {
    MenuItem* item = getFocusedItem();
    if (!canPress(item)) return;
    // The box is in the menu's own space, the same space draw() works in.
    const Rect box = item->boundingBox();
    const float left = box.origin.x - kFocusMargin;
    const float bottom = box.origin.y - kFocusMargin;
    const float width = box.size.width + 2 * kFocusMargin;
    const float height = box.size.height + 2 * kFocusMargin;
    const float bar = kFocusThickness;
    const Rect bars[4] = {
        Rect(left, bottom, width, bar), Rect(left, bottom + height - bar, width, bar),
        Rect(left, bottom, bar, height), Rect(left + width - bar, bottom, bar, height)};
    const Tex2F corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const Rect& side : bars)
        context.drawQuad(nullptr, BlendFunc(), context.makeQuad(side, corners, kFocusColor));
}

// A focused or back item that has since left the menu counts as none.
MenuItem* Menu::getFocusedItem() const {
    return focused && focused->getParent() == this ? focused : nullptr;
}

// Stored even if the item is not in the menu yet, unlike the focused item; the getter answers null
// until it is.
void Menu::setBackItem(MenuItem* item) { assignRetained(backItem, item); }

MenuItem* Menu::getBackItem() const {
    return backItem && backItem->getParent() == this ? backItem : nullptr;
}

void Menu::setStartItem(MenuItem* item) { assignRetained(startItem, item); }

MenuItem* Menu::getStartItem() const {
    return startItem && startItem->getParent() == this ? startItem : nullptr;
}

bool Menu::canPress(const MenuItem* item) const {
    return item && enabled && item->getParent() == this && item->isEnabled() &&
           item->isVisibleInTree();
}

Menu::Hold* Menu::holdFor(const Touch* touch) {
    for (Hold& hold : holds) {
        if (hold.touch == touch) return &hold;
    }
    return nullptr;
}

// The item fires only if everything that let the touch begin still holds at the lift.
void Menu::finishHold(Touch* touch, bool activate) {
    Hold* found = holdFor(touch);
    if (!found) return;
    // Copied, because the erase below invalidates `found`. The references pass to the copy and are
    // given back at the end.
    const Hold hold = *found;
    holds.erase(holds.begin() + (found - holds.data()));
    const bool fire =
        activate && hold.item->getParent() == this && itemForTouch(touch->location()) == hold.item;
    // Runs after the hold is erased, so the item drops its pressed look before its callback can
    // change the menu.
    refreshSelection();
    if (fire) hold.item->activate();
    hold.touch->release();
    hold.item->release();
}

// An item looks pressed while some finger that began on it is over it and it could fire.
void Menu::refreshSelection() {
    const auto pressed = [this](const MenuItem* item) {
        // A finger that began on one item and slides onto another presses neither; sliding back
        // presses the first again.
        return std::any_of(holds.begin(), holds.end(), [this, item](const Hold& hold) {
            return hold.item == item && itemForTouch(hold.touch->location()) == item;
        });
    };
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item) continue;
        const bool shouldBe = pressed(item);
        if (shouldBe && !item->isSelected()) item->selected();
        if (!shouldBe && item->isSelected()) item->unselected();
    }
}

}  // namespace engine
