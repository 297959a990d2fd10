// The play bot on the shipped content, started the way the runner starts the game, its touches
// delivered the way the runner delivers a frame's host events.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "hosts/common/HostInput.h"
#include "hosts/desktop/bot/FlightPlanner.h"
#include "hosts/desktop/bot/PlayBot.h"
#include "jni/NativeEntry.h"
#include "tests/support/EngineReset.h"
#include "tests/support/EventLines.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestFiles.h"

namespace {

using brinefall::BotRun;
using brinefall::PlayBot;
using brinefall::PlayBotSettings;

constexpr float kFrame = 1.0f / 60.0f;

class BotRunTest : public ::testing::Test {
protected:
    void start(double seed) {
        engine::Director::shared().reset();
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::setEventSink(
            [this](const std::string& event, const std::vector<engine::EventField>& fields) {
                std::string line = eventLine(event, fields);
                if (line == "host_call method=rateApp") rateAsked = true;
                events.push_back(line);
            });
        GameFieldBaseScene::tutorial() = {};
        engine::Clock::useSimulatedTime(seed);
        brinefallSetPaths(BRINEFALL_ASSETS, userData.path());
        brinefallSurfaceCreated(1280, 720);
    }

    void TearDown() override {
        resetEngine();
        engine::Clock::setSource({});
    }

    // The bot's touches go in as a host's; the desktop host ends its rating step at once.
    void play(PlayBot& bot, long frames) {
        for (long frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(brinefall::deliverHostEvents(bot.touchesFor(kFrame)));
            if (rateAsked) {
                rateAsked = false;
                QX::GameCenter::doneRateAction();
            }
            engine::Director::shared().mainLoop(kFrame);
        }
    }

    // The events that start with one of `prefixes`.
    std::vector<std::string> named(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> found;
        for (const std::string& event : events) {
            for (const std::string& prefix : prefixes) {
                if (event.rfind(prefix, 0) == 0) found.push_back(event);
            }
        }
        return found;
    }

    std::vector<std::string> events;
    bool rateAsked = false;

private:
    TempDir userData;
};

// The bot gives up early so that runs end: it starts a run from the main menu and the character
// selection, restarts after the first game over, goes back after the second and starts again.
TEST_F(BotRunTest, PlaysFromTheMainMenuThroughGameOverRestartAndBack) {
    start(4242);
    PlayBot bot({30, 2});
    play(bot, 4000);
    const std::vector<std::string> flow = {
        "scene_run layer=SplashScene",
        "scene_push layer=MainMenu",
        "scene_push layer=CharacterMenu",
        "scene_push layer=GameFieldBaseScene",
        "game_over",
        "run_restart",
        "game_over",
        "scene_pop layer=GameFieldBaseScene running=CharacterMenu",
        "scene_push layer=GameFieldBaseScene",
        "game_over"};
    std::vector<std::string> seen = named({"scene_", "game_over", "run_restart"});
    ASSERT_GE(seen.size(), flow.size());
    seen.resize(flow.size());
    for (std::string& event : seen) event = event.substr(0, event.find(" distance="));
    EXPECT_EQ(seen, flow);

    // What the bot noted of each run is what the game reported.
    const std::vector<std::string> overs = named({"game_over"});
    ASSERT_GE(bot.finishedRuns().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BotRun& run = bot.finishedRuns()[i];
        EXPECT_EQ(overs[i].substr(0, overs[i].find(" coins=")),
                  "game_over distance=" + std::to_string(run.distance) +
                      " kills=" + std::to_string(run.kills))
            << "run " << i;
    }
}

// The runner's own bot, with the game services host: the same seed plays the same run again,
// touch for touch. The JVM's allocations look like leaks to the sanitizer, so the runner runs
// without leak checks.
TEST(BotInTheRunner, TheSameSeedPlaysTheSameRun) {
    TempDir folder;
    std::string logs[2];
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = folder.file(std::to_string(i));
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + BRINEFALL_RUNNER +
                                    " --assets " + BRINEFALL_ASSETS +
                                    " --headless --bot --seed 31 --frames 1500 --user-data " +
                                    prefix + "-user --events " + prefix + ".jsonl >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        logs[i] = fileText(prefix + ".jsonl");
    }
    EXPECT_NE(logs[0].find("\"kind\":\"down\""), std::string::npos);
    EXPECT_NE(logs[0].find("\"event\":\"scene_push\",\"layer\":\"GameFieldBaseScene\""),
              std::string::npos);
    EXPECT_EQ(logs[0], logs[1]);
}

// The planner skips whatever cannot come near the character within its horizon; a shot or a
// coin that starts at the far right of the screen but arrives within that second must still
// count. The character waits in the middle lane, where an empty field keeps it.
TEST(FlightPlanner, WeighsWhatArrivesFromTheFarRightWithinTheHorizon) {
    using engine::Vec2;
    struct Case {
        const char* what;
        bool coin;
        float laneY;
    };
    const Vec2 middle(100.0f, 135.0f);
    const Vec2 characterHalf(12.0f, 10.0f);
    const Vec2 thingHalf(8.0f, 6.0f);
    for (const Case& c : {Case{"shot in the character's lane", false, middle.y},
                          Case{"coin in the lane above", true, middle.y + 50.0f}}) {
        brinefall::FieldSnapshot field;
        field.screen = engine::Size(480.0f, 270.0f);
        field.character = field.home = middle;
        field.bodyTrail[0] = field.bodyTrail[1] = middle;
        field.characterHalf = characterHalf;
        field.steeringSpeed = Vec2(1.0f, 1.0f);
        // 0.9 s from the right edge to the character, inside the planner's 1.1 s.
        brinefall::SeenBox box;
        box.centre = Vec2(470.0f, c.laneY);
        box.half = thingHalf;
        box.velocity = Vec2(-400.0f, 0.0f);
        if (c.coin) {
            field.coins.push_back({box, 1});
        } else {
            brinefall::SeenThreat shot;
            shot.box = box;
            shot.health = 1.0f;
            field.threats.push_back(shot);
        }
        brinefall::FlightPlanner planner;
        const Vec2 heading = field.home + planner.chooseSteerOffset(field, kFrame);
        const float apart = std::fabs(heading.y - c.laneY) - thingHalf.y - characterHalf.y;
        if (c.coin) {
            EXPECT_LT(apart, 0.0f) << c.what << ": heads for y " << heading.y;
        } else {
            EXPECT_GT(apart, 0.0f) << c.what << ": heads for y " << heading.y;
        }
    }
}

}  // namespace
