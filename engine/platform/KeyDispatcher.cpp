/*
 * Offers each key press to the layers first, and turns what they leave into menu focus moves and
 * item activation. handleKey() and pointAt() rebuild the focus group from the running scene before
 * they use it, because items holds plain pointers that are good for the event at hand. moveFocus()
 * and pressBackItem() read that group and rely on the rebuild. What carries over from one event to
 * the next is the retained focusMenu and the set of held keys.
 */
#include "engine/platform/KeyDispatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FrontMostNodes.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Starts at the parent, so a node that is itself a layer is not its own answer. Null when no layer
// lies above.
Layer* enclosingLayer(Node* node) {
    for (Node* up = node->getParent(); up; up = up->getParent())
        if (auto* layer = dynamic_cast<Layer*>(up)) return layer;
    return nullptr;
}

// A node counts as inside itself. A null ancestor matches nothing, so the caller tests for it
// first.
bool isInside(const Node* node, const Node* ancestor) {
    for (const Node* up = node; up; up = up->getParent())
        if (up == ancestor) return true;
    return false;
}

// In world space, so that items of different menus can be compared; an 80 x 40 item converts its
// local point (40, 20).
Vec2 centreOf(const MenuItem* item) {
    const Size size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Unit vectors with y pointing up. Any key that is not a direction comes out as right, so callers
// check isDirection() first.
Vec2 directionOf(Key key) {
    switch (key) {
        case Key::Up:
            return Vec2(0, 1);
        case Key::Down:
            return Vec2(0, -1);
        case Key::Left:
            return Vec2(-1, 0);
        default:
            return Vec2(1, 0);
    }
}

bool isDirection(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

// Sideways distance counts double, so that of two items the one straighter ahead wins.
constexpr float kSidewaysWeight = 2.0f;

}  // namespace

KeyDispatcher::~KeyDispatcher() { reset(); }

// Held keys go too: one still down counts as a new press when it next arrives, and its release
// without such a press reaches nobody.
void KeyDispatcher::reset() {
    safeRelease(focusMenu);
    held.clear();
}

// The menu is asked each time, so the answer may be an item outside the current group; moveFocus()
// looks it up there.
MenuItem* KeyDispatcher::focusedItem() const {
    return focusMenu ? focusMenu->getFocusedItem() : nullptr;
}

void KeyDispatcher::collectLayers() {
    collectFrontMostNodes(layers);
    layers.erase(std::remove_if(layers.begin(), layers.end(),
                                [](Layer* layer) { return !layer->isKeyboardEnabled(); }),
                 layers.end());
}

void KeyDispatcher::handleKey(Key key, bool pressed) {
    // A press must be new to held and a release must find its key there. After handleFocusLost()
    // has emptied the set, the late release of a key stops here.
    if (pressed ? !held.insert(key).second : held.erase(key) == 0) return;
    collectLayers();
    // Layers may change the scene while handling the key: each is kept alive meanwhile.
    for (Layer* layer : layers) layer->retain();
    bool taken = false;
    for (Layer* layer : layers) {
        if (pressed && !taken) taken = layer->keyPressed(key);
        if (!pressed) layer->keyReleased(key);
    }
    for (Layer* layer : layers) layer->release();
    // The group is collected only after the layers had the key, so it reflects whatever they
    // changed in the scene.
    if (!pressed || taken || !collectFocusGroup()) return;
    if (isDirection(key)) {
        moveFocus(key);
    } else if (key == Key::Accept) {
        MenuItem* item = focusedItem();
        // With nothing pressable in focus, Accept only brings the focus into view on the start
        // item; it takes another press to activate it.
        if (!item || !focusMenu->canPress(item)) {
            moveFocus(key);
            return;
        }
        item->activate();
    } else if (key == Key::Back || key == Key::Pause) {
        pressBackItem();
    }
}

void KeyDispatcher::handleFocusLost() {
    // No keyReleased() follows for the keys dropped here; layers learn of it through focusLost()
    // alone.
    held.clear();
    collectLayers();
    for (Layer* layer : layers) layer->retain();
    for (Layer* layer : layers) layer->focusLost();
    for (Layer* layer : layers) layer->release();
}

// The front-most menu decides the group: every usable menu inside its nearest layer.
bool KeyDispatcher::collectFocusGroup() {
    menus.clear();
    items.clear();
    if (Scene* scene = Director::shared().getRunningScene()) collectInDrawingOrder(scene, menus);
    const auto usable = [](Menu* menu) { return menu->isEnabled() && menu->isVisibleInTree(); };
    // menus is in drawing order, so the search runs backwards to meet the front-most first. items
    // keeps the forward order.
    const auto front = std::find_if(menus.rbegin(), menus.rend(), usable);
    if (front == menus.rend()) return false;
    const Node* group = enclosingLayer(*front);
    for (Menu* menu : menus) {
        // Menus in layers nested inside the group's layer count as well. Without an enclosing
        // layer, every usable menu of the scene belongs.
        if (!usable(menu) || (group && !isInside(menu, group))) continue;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (menu->canPress(item)) items.emplace_back(menu, item);
        }
    }
    return !items.empty();
}

void KeyDispatcher::pointAt(const Vec2& point) {
    if (!collectFocusGroup()) return;
    for (const auto& [menu, item] : items) {
        // The focus stays where it was when the point hits no item of the group.
        if (menu->itemForTouch(point) != item) continue;
        focus(menu, item);
        return;
    }
}

// Needs a fresh, non-empty items, since it may fall back on items.front(). A focus outside the
// group restarts at the start item whatever the key.
void KeyDispatcher::moveFocus(Key direction) {
    MenuItem* current = focusedItem();
    const auto at = std::find_if(items.begin(), items.end(),
                                 [current](const auto& entry) { return entry.second == current; });
    if (at == items.end()) {
        const auto start = std::find_if(items.begin(), items.end(), [](const auto& entry) {
            return entry.first->getStartItem() == entry.second;
        });
        const auto& first = start == items.end() ? items.front() : *start;
        focus(first.first, first.second);
        return;
    }
    if (!isDirection(direction)) return;
    const Vec2 from = centreOf(current);
    const Vec2 way = directionOf(direction);
    // Within 45 degrees of the key's way first; anything on that side only when nothing is.
    const std::pair<Menu*, MenuItem*>* best = nullptr;
    for (const bool withinCone : {true, false}) {
        float bestScore = std::numeric_limits<float>::max();
        for (const auto& entry : items) {
            const Vec2 offset = centreOf(entry.second) - from;
            const float ahead = offset.x * way.x + offset.y * way.y;
            const float sideways = std::fabs(offset.x * way.y - offset.y * way.x);
            // An item must lie more than 0.5 ahead, which drops those level with the current one:
            // for Right, an offset of (0, 40) has ahead 0.
            if (entry.second == current || ahead <= 0.5f || (withinCone && sideways > ahead))
                continue;
            // The lowest score wins. For Right, an offset of (100, 20) scores 100 + 2 * 20 = 140
            // and beats (60, 50) with 60 + 2 * 50 = 160, although the latter is closer in a
            // straight line.
            const float score = ahead + kSidewaysWeight * sideways;
            if (score < bestScore) {
                bestScore = score;
                best = &entry;
            }
        }
        if (best) break;
    }
    if (best) focus(best->first, best->second);
}

void KeyDispatcher::focus(Menu* menu, MenuItem* item) {
    // Cleared before the reference moves on, or the old menu would keep showing its item as
    // focused beside the new one.
    if (focusMenu && focusMenu != menu) focusMenu->setFocusedItem(nullptr);
    assignRetained(focusMenu, menu);
    menu->setFocusedItem(item);
}

// A menu appears once per pressable item, so it may be asked repeatedly; the first pressable back
// item ends the search.
bool KeyDispatcher::pressBackItem() {
    for (const auto& [menu, item] : items) {
        MenuItem* back = menu->getBackItem();
        if (!back || !menu->canPress(back)) continue;
        back->activate();
        return true;
    }
    return false;
}

}  // namespace engine
