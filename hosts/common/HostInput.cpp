/*
 * Walks one frame's host events in order, logging each one before acting on it. Touches collect in
 * a set that is handed on when the next event is of another kind or the list ends; other events
 * are delivered at once. The overlays are offered touches and game keys first, and the engine gets
 * only what they leave. After each delivery the overlays are asked whether the player chose to
 * quit, which ends the walk early like a quit event.
 */
#include "hosts/common/HostInput.h"

#include "engine/core/Events.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "hosts/common/DesktopSettings.h"
#include "hosts/common/GameKeys.h"
#include "hosts/common/SoundKeys.h"
#include "hosts/overlays/HostOverlays.h"

namespace brinefall {

namespace {

using Kind = HostEvent::Kind;

bool isTouch(Kind kind) {
    return kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp;
}

bool hasPosition(Kind kind) { return isTouch(kind) || kind == Kind::Hover; }

void logInput(const HostEvent& event) {
    std::vector<engine::EventField> fields = {engine::textField("kind", kindWord(event.kind))};
    if (hasPosition(event.kind)) {
        // A hover has a position but no finger behind it, so its log entry carries no id.
        if (isTouch(event.kind)) fields.push_back(engine::numberField("id", event.touchId));
        fields.push_back(engine::numberField("x", event.x));
        fields.push_back(engine::numberField("y", event.y));
    } else if (!event.key.empty()) {
        fields.push_back(engine::textField("key", event.key));
    }
    engine::emitEvent("input", fields);
}

// Meant for touch kinds only: whatever is neither down nor move comes out as End.
engine::TouchPhase touchPhase(Kind kind) {
    if (kind == Kind::TouchDown) return engine::TouchPhase::Begin;
    return kind == Kind::TouchMove ? engine::TouchPhase::Move : engine::TouchPhase::End;
}

// Lifecycle, focus and keys: everything that is not a touch.
void deliverOther(const HostEvent& event) {
    engine::KeyDispatcher& keys = engine::Director::shared().keyDispatcher();
    switch (event.kind) {
        case Kind::Background:
            engine::Application::enterBackground();
            break;
        case Kind::Foreground:
            engine::Application::enterForeground();
            break;
        case Kind::FocusLost:
            if (DesktopSettings::load().pauseOnFocusLoss) keys.handleFocusLost();
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const bool down = event.kind == Kind::KeyDown;
            if (down) {
                // Only the press of a sound key is used up here, before overlays or game can see
                // it. Its release goes on to the game key lookup below.
                if (std::optional<std::string> note = handleSoundKey(event.key)) {
                    HostOverlays::shared().showNote(*note);
                    break;
                }
            }
            auto key = gameKeyFor(event.key);
            // The overlay is asked first, so a key it takes never reaches the game. Host keys
            // without a game key stop here.
            if (key && !HostOverlays::shared().takeKey(*key, down)) keys.handleKey(*key, down);
            break;
        }
        case Kind::Hover:
            HostOverlays::shared().pointerAt(engine::Vec2(event.x, event.y));
            break;
        default:
            break;
    }
}

void deliverTouches(engine::TouchPhase phase, const std::vector<engine::HostTouch>& set) {
    const std::vector<engine::HostTouch> left = HostOverlays::shared().takeTouches(phase, set);
    if (!left.empty()) engine::Director::shared().touchDispatcher().handleTouches(phase, left);
}

// The quit dialog's quit ends the game as closing the window does: saved, then gone.
bool quitChosen() {
    if (!HostOverlays::shared().quitChosen()) return false;
    engine::Application::enterBackground();
    return true;
}

}  // namespace

bool deliverHostEvents(const std::vector<HostEvent>& events) {
    std::vector<engine::HostTouch> set;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const HostEvent& event = events[i];
        logInput(event);
        // No touches are waiting at this point, because the event before a quit saw a different
        // kind follow and closed its set.
        if (event.kind == Kind::Quit) return false;
        if (!isTouch(event.kind)) {
            deliverOther(event);
            if (quitChosen()) return false;
            continue;
        }
        set.push_back({event.touchId, engine::Vec2(event.x, event.y)});
        // Down 1, down 2, move 1 gives a Begin set of two touches, then a Move set of one. Only
        // the kind is compared, so two moves of the same finger in a row share one set.
        const bool setEnds = i + 1 == events.size() || events[i + 1].kind != event.kind;
        if (setEnds) {
            deliverTouches(touchPhase(event.kind), set);
            set.clear();
            if (quitChosen()) return false;
        }
    }
    return true;
}

}  // namespace brinefall
