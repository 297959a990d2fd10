/*
 * Pairs each finger with a retained Touch and, if a menu claims it at its beginning, with that
 * retained menu. Beginning touches add entries to active; moves, ends and cancels share
 * dispatchLater(), which finds the entries by id and drops them after an end or cancel. Touches
 * without a menu gather in layerTouches and reach the layers in one call per event, after the
 * menus had theirs.
 */
#include "engine/platform/TouchDispatcher.h"

#include <algorithm>

#include "FrontMostNodes.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"

namespace engine {

TouchDispatcher::~TouchDispatcher() { reset(); }

// Gives back both references of each entry without telling the menus or layers that the touch is
// over.
void TouchDispatcher::reset() {
    for (Active& entry : active) {
        entry.touch->release();
        if (entry.menu) entry.menu->release();
    }
    active.clear();
}

void TouchDispatcher::handleTouchesBegin(const std::vector<HostTouch>& touches) {
    // A pass of its own, because cancelling reuses layerTouches and runs handlers that may change
    // the scene. Both must be over before the menus are gathered and the new touches collected.
    for (const HostTouch& host : touches) {
        if (find(host.id)) {
            log("TouchDispatcher: touch %d began again; its earlier life is cancelled", host.id);
            handleTouchesCancel({host});
        }
    }
    collectFrontMostNodes(menus);
    layerTouches.clear();
    for (const HostTouch& host : touches) {
        Touch* touch = Touch::create(host.id, toPoints(host.pixels));
        // The entry's reference, given back by forget() or reset().
        touch->retain();
        const auto claims = [touch](Menu* menu) { return menu->touchBegan(touch); };
        // The search stops at the first menu whose touchBegan() answers true, so menus behind it
        // never hear of the touch.
        const auto owner = std::find_if(menus.begin(), menus.end(), claims);
        Menu* menu = owner == menus.end() ? nullptr : *owner;
        if (menu) {
            menu->retain();
        } else {
            layerTouches.push_back(touch);
        }
        active.push_back({touch, menu});
    }
    deliverToLayers(&Layer::touchesBegan);
}

void TouchDispatcher::handleTouchesMove(const std::vector<HostTouch>& touches) {
    dispatchLater(touches, Phase::Move);
}

void TouchDispatcher::handleTouchesEnd(const std::vector<HostTouch>& touches) {
    dispatchLater(touches, Phase::End);
}

void TouchDispatcher::handleTouchesCancel(const std::vector<HostTouch>& touches) {
    dispatchLater(touches, Phase::Cancel);
}

void TouchDispatcher::handleTouches(TouchPhase phase, const std::vector<HostTouch>& touches) {
    switch (phase) {
        case TouchPhase::Begin:
            handleTouchesBegin(touches);
            break;
        case TouchPhase::Move:
            handleTouchesMove(touches);
            break;
        case TouchPhase::End:
            handleTouchesEnd(touches);
            break;
        case TouchPhase::Cancel:
            handleTouchesCancel(touches);
            break;
    }
}

// Ids without an entry are skipped, and when no layer touch remains the layers are not called.
void TouchDispatcher::dispatchLater(const std::vector<HostTouch>& touches, Phase phase) {
    layerTouches.clear();
    for (const HostTouch& host : touches) {
        Active* entry = find(host.id);
        if (!entry) continue;  // a finger we never saw begin
        Touch* touch = entry->touch;
        // Done for ends and cancels too, so handlers see the last reported position.
        touch->moveTo(toPoints(host.pixels));
        Menu* menu = entry->menu;
        if (!menu) {
            layerTouches.push_back(touch);
        } else if (menu->isRunning()) {
            if (phase == Phase::Move) menu->touchMoved(touch);
            if (phase == Phase::End) menu->touchEnded(touch);
            if (phase == Phase::Cancel) menu->touchCancelled(touch);
        }
    }
    if (phase == Phase::Move) deliverToLayers(&Layer::touchesMoved);
    if (phase == Phase::End) deliverToLayers(&Layer::touchesEnded);
    if (phase == Phase::Cancel) deliverToLayers(&Layer::touchesCancelled);
    if (phase == Phase::Move) return;
    // Only after delivery, since forget() gives up the reference to touches the layers were just
    // handed. It searches by id again and ignores an entry that is already gone.
    for (const HostTouch& host : touches) forget(host.id);
}

// Layers are gathered after the menus ran, so overlays a callback just added take part.
void TouchDispatcher::deliverToLayers(void (Layer::*hook)(const TouchSet&)) {
    if (layerTouches.empty()) return;
    collectFrontMostNodes(layers);
    // All are retained before the first hook runs, so a layer that an earlier hook removed is
    // still a valid object when its turn comes.
    for (Layer* layer : layers) layer->retain();
    for (Layer* layer : layers) {
        // Checked at each layer's turn: one that an earlier hook stopped or disabled gets no call.
        if (layer->isRunning() && layer->isTouchEnabled()) (layer->*hook)(layerTouches);
    }
    for (Layer* layer : layers) layer->release();
}

// The pointer leads into active, so it holds only until an entry is added or removed. Null for an
// unknown id.
TouchDispatcher::Active* TouchDispatcher::find(int id) {
    for (Active& entry : active) {
        if (entry.touch->id() == id) return &entry;
    }
    return nullptr;
}

void TouchDispatcher::forget(int id) {
    const auto it = std::find_if(active.begin(), active.end(),
                                 [id](const Active& entry) { return entry.touch->id() == id; });
    if (it == active.end()) return;
    // Both references are given back before erase(), which invalidates the iterator they are
    // reached through.
    it->touch->release();
    if (it->menu) it->menu->release();
    active.erase(it);
}

// Without an attached view the pixels pass through unchanged.
Vec2 TouchDispatcher::toPoints(const Vec2& pixels) const {
    const View* view = Director::shared().getView();
    return view ? view->pointFromPixels(pixels) : pixels;
}

}  // namespace engine
