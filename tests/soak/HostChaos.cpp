/*
 * Makes up, one host frame per call of next(), a seeded random mix of touches, key presses, focus
 * losses and sleeps. Each call first settles whether the app sleeps, then moves strays, bursts,
 * keys and the pause sequence on in a fixed order. They all draw from one generator, so adding,
 * dropping or moving a draw changes everything that follows for the same seed. Acts that span
 * frames live in members, and starts() decides when a new one may begin.
 */
#include "tests/soak/HostChaos.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "hosts/desktop/bot/ScreenButtons.h"

namespace brinefall {

namespace {

using engine::Vec2;
using Kind = HostEvent::Kind;

// The bot's fingers are 1 to 3; the chaos keeps clear of them.
constexpr int kTapFinger = 6;
// Strays use ids 7 to 9 and bursts 10 to 14, so groups that are down at the same time never share
// an id.
constexpr int kFirstStrayFinger = 7;
constexpr int kStrayFingers = 3;
constexpr int kFirstBurstFinger = 10;
constexpr int kLongestStray = 90;
constexpr int kStrayStride = 15;
// A touch that slides off the edge is still reported, a little way outside.
constexpr float kOffScreenReach = 40.0f;
constexpr int kLongestSleep = 120;
constexpr int kLongestPauseHold = 120;

constexpr int kHeldKeys = 2;
constexpr int kLongestKeyHold = 60;
// What a keyboard and a game controller send: keys that steer, fire, pause and go back, the
// sound keys, and one that means nothing to the game.
constexpr const char* kKeyNames[] = {"up",    "down",  "left",      "right",      "space",
                                     "back",  "p",     "m",         "minus",      "equals",
                                     "pad_a", "pad_b", "pad_start", "stick_left", "q"};

// The order matches ChaosTally::pauseChoices, since one index serves both.
constexpr const char* kPauseChoices[] = {"GUI_ContinueButton-image", "GUI_RestartButton-image",
                                         "GUI_BackButton-image"};

// Looks only at the running scene's first child; null on other screens, so no pause sequence
// starts there.
GameFieldBaseScene* runningPlay() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<GameFieldBaseScene*>(scene->getChildren().front());
}

// Whole host pixels, origin top-left, of a point of the visible area.
Vec2 pixelsOf(Vec2 point) {
    const engine::View* view = engine::Director::shared().getView();
    const float scale = view ? view->scale() : 1.0f;
    const float height = engine::Director::shared().visibleSize().height;
    // The y axis is flipped before scaling: with height 320 and scale 2, the point (100, 300)
    // becomes pixel (200, 40).
    return Vec2(std::round(point.x * scale), std::round((height - point.y) * scale));
}

HostEvent touch(Kind kind, int id, Vec2 pixels) {
    return HostEvent::touch(kind, id, pixels.x, pixels.y);
}

HostEvent keyEvent(Kind kind, const char* name) {
    HostEvent event = HostEvent::plain(kind);
    event.key = name;
    return event;
}

}  // namespace

HostChaos::HostChaos(unsigned seed, ChaosTempo chosen, engine::Size framePixels)
    : random(seed), tempo(chosen), frame(framePixels) {}

ChaosFrame HostChaos::next() {
    ChaosFrame result;
    ++hostFrames;
    // No sleep begins while the tap finger is down, because sleepOrWake cancels strays and bursts
    // but not that finger, which would stay pressed through the sleep.
    if (sleepFrames > 0 || (!tapAt && starts(tempo.backgroundEvery))) {
        sleepOrWake(result);
        // The frame that wakes the app is rendered, so new acts may follow the Foreground event in
        // that same frame.
        if (!result.rendered) return result;
    }
    driveStrays(result);
    burst(result);
    mashKeys(result);
    if (starts(tempo.focusLossEvery)) {
        result.events.push_back(HostEvent::plain(Kind::FocusLost));
        ++counts.focusLosses;
    }
    drivePause(result);
    // Taken after drivePause has moved on: the bot is held from the frame that presses the pause
    // button and is free again in the frame that lifts off the chosen one.
    result.botHeld = pauseStep != PauseStep::None;
    return result;
}

// True once in meanFrames calls on average. Zero or less switches an act off and draws no number.
bool HostChaos::chance(int meanFrames) {
    return meanFrames > 0 && std::uniform_int_distribution<int>(1, meanFrames)(random) == 1;
}

// Calm stretches leave the bot alone long enough to reach the bosses; acts under way finish.
bool HostChaos::starts(int meanFrames) {
    const long cycle = tempo.calmFrames + tempo.stormFrames;
    // With 7200 calm and 7200 storm frames, frames 7200 to 14399 are stormy and 14400 is calm
    // again. The test for no calm comes first, which also avoids a remainder by zero when both
    // lengths are 0.
    const bool storming = tempo.calmFrames == 0 || hostFrames % cycle >= tempo.calmFrames;
    return storming && chance(meanFrames);
}

int HostChaos::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

Vec2 HostChaos::anywhere(bool mayLeaveScreen) {
    // Drawing up to the size less one keeps the rounded point inside the frame: at a width of
    // 1280, x is at most 1279 here.
    Vec2 point(std::uniform_real_distribution<float>(0.0f, frame.width - 1.0f)(random),
               std::uniform_real_distribution<float>(0.0f, frame.height - 1.0f)(random));
    if (mayLeaveScreen && chance(8)) {
        point.x += chance(2) ? -kOffScreenReach : frame.width + kOffScreenReach;
    }
    return Vec2(std::round(point.x), std::round(point.y));
}

// The phone cancels the touches it was tracking, then pauses the app; on return the surface
// may have been lost with the app's graphics.
void HostChaos::sleepOrWake(ChaosFrame& result) {
    if (sleepFrames == 0) {
        // Held keys go up ahead of the Background event, so no key stays down across the sleep. A
        // pause menu being looked at is left as it is, and its countdown goes on after waking.
        releaseKeys(result);
        for (const Stray& stray : strays) result.cancelled.push_back({stray.id, stray.pixels});
        // Where burst fingers landed is not stored, so their cancels carry a default point.
        for (int id : burstIds) result.cancelled.push_back({id, Vec2()});
        strays.clear();
        burstIds.clear();
        result.events.push_back(HostEvent::plain(Kind::Background));
        // A draw of 3 gives three frames without rendering: this one and the two that count down
        // to 2 and 1. The call that reaches 0 wakes the app.
        sleepFrames = between(1, kLongestSleep);
        ++counts.backgrounds;
    } else if (--sleepFrames == 0) {
        result.events.push_back(HostEvent::plain(Kind::Foreground));
        result.surfaceRecreated = chance(2);
        if (result.surfaceRecreated) ++counts.surfacesRecreated;
        return;
    }
    result.rendered = false;
    result.botHeld = true;
}

void HostChaos::driveStrays(ChaosFrame& result) {
    for (auto stray = strays.begin(); stray != strays.end();) {
        // A stray given 3 frames moves twice and ends on the third call; one given 1 frame ends
        // without moving.
        if (--stray->framesLeft > 0) {
            // Nothing clamps these steps, so a stray can wander out of the frame.
            stray->pixels += Vec2(static_cast<float>(between(-kStrayStride, kStrayStride)),
                                  static_cast<float>(between(-kStrayStride, kStrayStride)));
            result.events.push_back(touch(Kind::TouchMove, stray->id, stray->pixels));
            ++stray;
            continue;
        }
        if (chance(4)) {
            result.cancelled.push_back({stray->id, stray->pixels});
            ++counts.cancels;
        } else {
            result.events.push_back(touch(Kind::TouchUp, stray->id, stray->pixels));
        }
        stray = strays.erase(stray);
    }
    // A finger the host lifts or cancels this frame is not reused before the next one.
    const bool fingerEnded =
        !result.cancelled.empty() ||
        std::any_of(result.events.begin(), result.events.end(),
                    [](const HostEvent& e) { return e.kind == Kind::TouchUp; });
    // starts() is asked last, so no number is drawn while a new stray could not begin anyway.
    if (!fingerEnded && static_cast<int>(strays.size()) < kStrayFingers &&
        starts(tempo.strayEvery)) {
        startStray();
        result.events.push_back(touch(Kind::TouchDown, strays.back().id, strays.back().pixels));
    }
}

void HostChaos::startStray() {
    int id = kFirstStrayFinger;
    // Takes the lowest free id: with 7 and 9 down, the new stray gets 8. The caller's limit of
    // three strays keeps the search below the burst ids.
    while (std::any_of(strays.begin(), strays.end(), [id](const Stray& s) { return s.id == id; }))
        ++id;
    strays.push_back({id, anywhere(false), between(1, kLongestStray)});
    ++counts.strays;
}

// Up to five fingers land in one set and all lift in the next.
void HostChaos::burst(ChaosFrame& result) {
    if (!burstIds.empty()) {
        // Each finger lifts at a fresh random point, with no move reported between landing and
        // lifting.
        for (int id : burstIds) result.events.push_back(touch(Kind::TouchUp, id, anywhere(true)));
        burstIds.clear();
        // Returning here keeps a new burst from reusing the same ids in the frame that lifts them.
        return;
    }
    if (!starts(tempo.burstEvery)) return;
    const int fingers = between(2, 5);
    for (int i = 0; i < fingers; ++i) {
        burstIds.push_back(kFirstBurstFinger + i);
        result.events.push_back(touch(Kind::TouchDown, burstIds.back(), anywhere(false)));
    }
    ++counts.bursts;
}

// A held key repeats now and then, as a keyboard does, until it is let go.
void HostChaos::mashKeys(ChaosFrame& result) {
    for (auto key = keys.begin(); key != keys.end();) {
        if (--key->framesLeft == 0) {
            result.events.push_back(keyEvent(Kind::KeyUp, key->name));
            key = keys.erase(key);
            continue;
        }
        // A repeat is a further KeyDown without a KeyUp between; it does not add to the count of
        // key presses.
        if (chance(10)) result.events.push_back(keyEvent(Kind::KeyDown, key->name));
        ++key;
    }
    if (static_cast<int>(keys.size()) >= kHeldKeys || !starts(tempo.keyEvery)) return;
    const char* name = kKeyNames[between(0, static_cast<int>(std::size(kKeyNames)) - 1)];
    // Every name comes from kKeyNames, so comparing pointers is enough. A draw that hits a key
    // already held is dropped, which keeps one KeyUp for each counted press.
    if (std::any_of(keys.begin(), keys.end(), [name](const HeldKey& k) { return k.name == name; }))
        return;
    keys.push_back({name, between(1, kLongestKeyHold)});
    result.events.push_back(keyEvent(Kind::KeyDown, name));
    ++counts.keyPresses;
}

void HostChaos::releaseKeys(ChaosFrame& result) {
    for (const HeldKey& key : keys) result.events.push_back(keyEvent(Kind::KeyUp, key.name));
    keys.clear();
}

// Pause in a run, look at the menu a while, then continue, restart or go back.
void HostChaos::drivePause(ChaosFrame& result) {
    // Moves at most one step per frame, so a press and its lift always fall in different frames.
    switch (pauseStep) {
        case PauseStep::None: {
            GameFieldBaseScene* play = runningPlay();
            if (!play || !starts(tempo.pauseEvery)) return;
            // If the button cannot be found, the step stays None and a later frame has to win the
            // draw again.
            if (tapButton(result, play, "GUI_PauseButton-image")) {
                pauseStep = PauseStep::Tapped;
                ++counts.pauseTaps;
            }
            return;
        }
        case PauseStep::Tapped:
            liftTapFinger(result);
            pauseStep = PauseStep::Holding;
            pauseFrames = between(1, kLongestPauseHold);
            return;
        case PauseStep::Holding: {
            if (--pauseFrames > 0) return;
            // The scene is looked up afresh, since it may have changed during the hold.
            GameFieldBaseScene* play = runningPlay();
            engine::Node* menu =
                play ? play->getChildByTag(GameFieldBaseScene::kPauseMenuTag) : nullptr;
            const int roll = between(0, 99);
            // Rolls 0 to 59 continue, 60 to 84 restart and 85 to 99 go back, so a roll of 72 picks
            // index 1, restart.
            const int choice = roll < 60 ? 0 : roll < 85 ? 1 : 2;
            if (menu && tapButton(result, menu, kPauseChoices[choice])) {
                ++counts.pauseChoices[choice];
                pauseStep = PauseStep::Chosen;
            } else {
                // Without a menu or the chosen button the sequence is given up, which hands the
                // screen back to the bot.
                pauseStep = PauseStep::None;
            }
            return;
        }
        case PauseStep::Chosen:
            liftTapFinger(result);
            pauseStep = PauseStep::None;
            return;
    }
}

bool HostChaos::tapButton(ChaosFrame& result, engine::Node* root, const char* lookKey) {
    const std::optional<Vec2> point = pressPoint(root, configuredLook(lookKey));
    if (!point) return false;
    // The pixels are kept so that the lift lands exactly where the press did; while they are set,
    // the finger counts as down.
    tapAt = pixelsOf(*point);
    result.events.push_back(touch(Kind::TouchDown, kTapFinger, *tapAt));
    return true;
}

void HostChaos::liftTapFinger(ChaosFrame& result) {
    if (!tapAt) return;
    result.events.push_back(touch(Kind::TouchUp, kTapFinger, *tapAt));
    tapAt.reset();
}

}  // namespace brinefall
