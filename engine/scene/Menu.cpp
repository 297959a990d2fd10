#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/platform/View.h"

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
    for (Hold& hold : holds) {
        hold.touch->release();
        hold.item->release();
    }
}

void Menu::setEnabled(bool value) {
    enabled = value;
    refreshSelection();
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    if (!enabled || !isVisibleInTree()) return nullptr;
    const std::vector<Node*>& children = getChildren();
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
    holds.push_back({touch, item});
    refreshSelection();
    return true;
}

void Menu::touchMoved(Touch*) { refreshSelection(); }

void Menu::touchEnded(Touch* touch) { finishHold(touch, true); }

void Menu::touchCancelled(Touch* touch) { finishHold(touch, false); }

void Menu::onExit() {
    while (!holds.empty()) finishHold(holds.back().touch, false);
    Node::onExit();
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
    const Hold hold = *found;
    holds.erase(holds.begin() + (found - holds.data()));
    const bool fire =
        activate && hold.item->getParent() == this && itemForTouch(touch->location()) == hold.item;
    refreshSelection();
    if (fire) hold.item->activate();
    hold.touch->release();
    hold.item->release();
}

// An item looks pressed while some finger that began on it is over it and it could fire.
void Menu::refreshSelection() {
    const auto pressed = [this](const MenuItem* item) {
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
