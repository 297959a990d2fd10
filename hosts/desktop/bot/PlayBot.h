#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "hosts/common/HostEvent.h"
#include "hosts/desktop/TouchTracker.h"
#include "hosts/desktop/bot/ButtonLooks.h"
#include "hosts/desktop/bot/FlightPlanner.h"

class CharacterMenu;
class GameFieldBaseScene;
class GameOverScene;

namespace engine {
class Node;
}

namespace brinefall {

// How one run of the bot ended.
struct BotRun {
    int distance = 0;
    int bossesKilled = 0;
    int coins = 0;  // collected in this run
    int kills = 0;
};

struct PlayBotSettings {
    // From this distance on the bot stops shooting and flies into the nearest threat, so that
    // runs end early; 0 plays on for as long as it can.
    int giveUpDistance = 0;
    // Every n-th game over goes back to the character selection instead of restarting;
    // 0 always restarts.
    int backEvery = 3;
};

// A player made of code: it reads the running screen and the field in process, but acts only
// through the touches it hands back, which the host delivers like a touch screen's. It starts
// runs from the main menu and the character selection (browsing the roster and unlocking
// what its coins buy), steers one finger clear of what is coming while another holds the
// fire control, picks up coins, fights the bosses, and at game over closes achievement
// popups and restarts or goes back. It draws no random numbers: a seeded run repeats.
class PlayBot {
public:
    explicit PlayBot(PlayBotSettings chosen = {}) : settings(chosen) {}

    // The touches for the frame about to be stepped by `dt` seconds, in host pixels with the
    // origin at the top left. Call once per frame, before the frame's events are delivered.
    std::vector<HostEvent> touchesFor(float dt);

    const std::vector<BotRun>& finishedRuns() const { return runs; }

private:
    struct Finger {
        int id;
        bool down = false;
        engine::Vec2 pixels;
    };

    void actOnScreen(engine::Node* screen, float dt);
    void playMainMenu(engine::Node* screen);
    void playCharacterMenu(CharacterMenu& menu);
    void playRun(GameFieldBaseScene& play, float dt);
    void finishRun(GameFieldBaseScene& play);
    void playGameOver(GameOverScene& over);
    void steer(GameFieldBaseScene& play, float dt);
    void holdFire(GameFieldBaseScene& play);
    engine::Vec2 giveUpOffset(const FieldSnapshot& field) const;
    void liftFingers();

    // A tap: down now, up with the next frame, then a pause before the next decision.
    bool tap(const std::optional<engine::Vec2>& point);
    void press(Finger& finger, engine::Vec2 point);
    void move(Finger& finger, engine::Vec2 point);
    void lift(Finger& finger);
    engine::Vec2 pixelsOf(engine::Vec2 point) const;
    engine::Vec2 pointOf(engine::Vec2 pixels) const;

    PlayBotSettings settings;
    ButtonLooks looks;
    FlightPlanner planner;
    std::vector<HostEvent> events;
    Finger steerFinger{kFirstBotTouchId, false, {}};
    Finger fireFinger{kFirstBotTouchId + 1, false, {}};
    Finger tapFinger{kFirstBotTouchId + 2, false, {}};
    static_assert(kBotTouchIdCount == 3, "one touch id for each of the bot's fingers");
    engine::Vec2 steerAnchor;
    int waitFrames = 0;

    // The run being played, if any.
    bool inRun = false;
    int coinsAtStart = 0;
    int gameOvers = 0;
    std::vector<BotRun> runs;

    // The character selection: one step through the roster on every return to it, one try
    // of unlock and of continue for each character shown.
    const engine::Node* lastScreen = nullptr;
    int characterVisits = 0;
    int browseStep = 1;
    int unlockTriedAt = -1;
    int continueTriedAt = -1;
};

}  // namespace brinefall
