#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/TouchDispatcher.h"
#include "hosts/common/HostEvent.h"

namespace engine {
class Node;
}

namespace brinefall {

// What the host does in one frame besides the bot's touches, in the order a phone's host does
// it: a set of cancelled touches, then touch, key and lifecycle events, then (after a resume)
// a new drawing surface. No frame is rendered while the app is in the background.
struct ChaosFrame {
    std::vector<HostEvent> events;
    std::vector<engine::HostTouch> cancelled;
    bool surfaceRecreated = false;
    bool rendered = true;
    bool botHeld = false;  // the chaos has the pause menu in hand, or the app sleeps
};

// How often each act comes, as mean frames between two of them.
struct ChaosTempo {
    int strayEvery = 240;
    int burstEvery = 1200;
    int pauseEvery = 1800;
    int backgroundEvery = 3600;
    int keyEvery = 600;
    int focusLossEvery = 5400;
    // Host frames without new acts, then with them, in turn; no calm at all when 0.
    int calmFrames = 7200;
    int stormFrames = 7200;

    // Every act some ten times as often and no calm, for short runs that must see each act.
    static ChaosTempo dense() { return {24, 120, 180, 360, 60, 540, 0, 1}; }
};

// What the chaos has done so far.
struct ChaosTally {
    long strays = 0;
    long cancels = 0;
    long bursts = 0;
    long pauseTaps = 0;
    long pauseChoices[3] = {};  // continue, restart, back
    long backgrounds = 0;
    long surfacesRecreated = 0;
    long keyPresses = 0;
    long focusLosses = 0;
};

// A careless player and a restless phone, seeded: stray fingers that wander (some off the
// screen) and lift or are cancelled, bursts of many fingers at once, the pause button pressed
// in a run and one of the pause menu's buttons chosen, trips to the background with the
// surface lost on return, keys mashed (held, repeating, some that mean nothing) and the window's
// focus lost; in stretches, with calm between them for the bot to reach the bosses. It reads the
// running screen only to find buttons and acts only through what a host delivers.
class HostChaos {
public:
    HostChaos(unsigned seed, ChaosTempo tempo, engine::Size framePixels);

    ChaosFrame next();
    const ChaosTally& tally() const { return counts; }

private:
    struct HeldKey {
        const char* name;
        int framesLeft;
    };
    struct Stray {
        int id;
        engine::Vec2 pixels;
        int framesLeft;
    };
    enum class PauseStep { None, Tapped, Holding, Chosen };

    bool chance(int meanFrames);
    bool starts(int meanFrames);
    int between(int low, int high);
    engine::Vec2 anywhere(bool mayLeaveScreen);

    void sleepOrWake(ChaosFrame& frame);
    void driveStrays(ChaosFrame& frame);
    void startStray();
    void burst(ChaosFrame& frame);
    void mashKeys(ChaosFrame& frame);
    void releaseKeys(ChaosFrame& frame);
    void drivePause(ChaosFrame& frame);
    bool tapButton(ChaosFrame& frame, engine::Node* root, const char* lookKey);
    void liftTapFinger(ChaosFrame& frame);

    std::mt19937 random;
    ChaosTempo tempo;
    engine::Size frame;
    ChaosTally counts;

    std::vector<Stray> strays;
    std::vector<HeldKey> keys;
    std::vector<int> burstIds;  // down since the last frame
    std::optional<engine::Vec2> tapAt;
    PauseStep pauseStep = PauseStep::None;
    int pauseFrames = 0;
    int sleepFrames = 0;
    long hostFrames = 0;
};

}  // namespace brinefall
