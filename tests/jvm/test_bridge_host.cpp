// The services bridge against the real desktop host class in a JVM started in this process.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/GameOverScene.h"
#include "Classes/QXGameCenter.h"
#include "engine/core/Events.h"
#include "tests/jvm/EmbeddedJvm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace {

using QX::GameCenter;

// What the bridge handed a screen, kept beyond the screen's life.
struct ScreenRecord {
    std::vector<std::string> alerts;
    int ratingsDone = 0;
};

// Constructed without its layout, which the callbacks' dispatch does not need.
class RecordingGameOverScene : public GameOverScene {
public:
    explicit RecordingGameOverScene(ScreenRecord& into) : record(into) {}
    void gameCenterAlertCallback(const char* achievementId) override {
        record.alerts.push_back(achievementId);
    }
    void gameCenterRateDoneCallback() override { ++record.ratingsDone; }

private:
    ScreenRecord& record;
};

class BridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fresh set of services per test, on a fresh user-data folder.
        ASSERT_TRUE(jvm.startServices(userData.path(), error)) << error;
        env = GameCenter::getEnv();
    }

    std::string lastHostCall() {
        const std::vector<std::string> calls = desktopHostCalls(env);
        return calls.empty() ? "" : calls.back();
    }

    brinefall::HostJvm& jvm = embeddedJvm(BRINEFALL_HOST_JAR);
    TempDir userData;
    JNIEnv* env = nullptr;
};

TEST_F(BridgeHostTest, EveryOperationReachesItsHostMethodWithItsArguments) {
    struct Case {
        std::function<void()> call;
        std::string hostSaw;
    };
    const std::vector<Case> cases = {
        {[] { GameCenter::isAvialable(); }, "gcIsAvailable()"},
        {[] { GameCenter::playerLogin(); }, "playerLogin()"},
        {[] { GameCenter::showLeaderboard(); }, "showLeaderboard()"},
        {[] { GameCenter::showAchievements(); }, "showAchievements()"},
        {[] { GameCenter::submitScore(1234); }, "submitScore(1234)"},
        {[] { GameCenter::submitScore(-7); }, "submitScore(-7)"},
        {[] { GameCenter::morePage(); }, "morePage()"},
        {[] { GameCenter::gotoTarnwick(); }, "gotoTarnwick()"},
        {[] { GameCenter::rateApp(nullptr); }, "rateApp()"},
        {[] { GameCenter::notifyFinishedSpriteLoad(); }, "notifyFinishedSpriteLoad()"},
        {[] {
             GameCenter::shared()->callThroughToSubmitAchievements({"ACH-A", "ACH-B"}, nullptr);
         },
         "callThroughToSubmitAchievements([ACH-A, ACH-B])"},
        {[] { GameCenter::shared()->callThroughToSubmitAchievements({}, nullptr); },
         "callThroughToSubmitAchievements(null)"},
        {[] { GameCenter::shared()->callThroughToCheckAchievements({"ACH-A"}); },
         "callThroughToCheckAchievements([ACH-A])"},
        {[] { GameCenter::shared()->callThroughToCheckAchievements({}); },
         "callThroughToCheckAchievements(null)"},
        {[] { GameCenter::shared()->callThroughToDisableAchievementsPopups(); },
         "callThroughToDisableAchievementsPopups()"},
    };
    std::vector<std::string> events;
    engine::setEventSink([&](const std::string& event, const std::vector<engine::EventField>& f) {
        if (event == "host_call") events.push_back(f.front().value);
    });
    for (const Case& c : cases) {
        events.clear();
        c.call();
        EXPECT_EQ(lastHostCall(), c.hostSaw);
        // Runs without a JVM show the same call in the event log.
        EXPECT_EQ(events.size(), 1u) << c.hostSaw;
        EXPECT_EQ(c.hostSaw.rfind(events.empty() ? "?" : events.front(), 0), 0u) << c.hostSaw;
        EXPECT_FALSE(env->ExceptionCheck()) << c.hostSaw;
    }
    engine::setEventSink(nullptr);
}

TEST_F(BridgeHostTest, AnswersOfTheHostReachTheGame) {
    GameCenter& bridge = *GameCenter::shared();
    EXPECT_TRUE(bridge.jvmReady);
    EXPECT_TRUE(GameCenter::isAvialable());
    EXPECT_FALSE(bridge.callThroughToCheckAchievements({"ACH-A"}));
    bridge.callThroughToSubmitAchievements({"ACH-A", "ACH-B"}, nullptr);
    EXPECT_TRUE(bridge.callThroughToCheckAchievements({"ACH-A", "ACH-B"}));
    EXPECT_TRUE(bridge.callThroughToCheckAchievements({"ACH-B"}));
    EXPECT_FALSE(bridge.callThroughToCheckAchievements({"ACH-A", "ACH-C"}));
}

TEST_F(BridgeHostTest, IdentifierArrayIsNullWhenEmptyAndKeepsOrderAndText) {
    EXPECT_EQ(GameCenter::makeArrayListJObject(env, {}), nullptr);
    const std::vector<const char*> ids = {"BRNFL-ACH-DIST0250",
                                          "Mar\xc3\xa9"
                                          "e",
                                          ""};
    jobjectArray array = GameCenter::makeArrayListJObject(env, ids);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(env->GetArrayLength(array), 3);
    for (jsize i = 0; i < 3; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        EXPECT_EQ(javaText(env, element), ids[static_cast<std::size_t>(i)]);
        env->DeleteLocalRef(element);
    }
    env->DeleteLocalRef(array);
}

TEST_F(BridgeHostTest, CallbacksReachTheRegisteredScreenBetweenFrames) {
    ScreenRecord seen;
    auto* screen = new RecordingGameOverScene(seen);
    GameCenter::rateApp(screen);
    EXPECT_EQ(seen.ratingsDone, 0) << "the host answers between frames, not inside the call";
    jvm.deliverCallbacks();
    EXPECT_EQ(seen.ratingsDone, 1);

    // The host announces only what is unlocked for the first time.
    GameCenter::shared()->callThroughToSubmitAchievements({"ACH-A", "ACH-B"}, screen);
    GameCenter::shared()->callThroughToSubmitAchievements({"ACH-A"}, screen);
    jvm.deliverCallbacks();
    EXPECT_EQ(seen.alerts, (std::vector<std::string>{"ACH-A", "ACH-B"}));

    // A host that calls back without an identifier gets no popup for it.
    LogCapture log;
    GameCenter::showAchievementPopup(nullptr);
    EXPECT_EQ(seen.alerts.size(), 2u);
    EXPECT_TRUE(log.contains("achievement popup asked for without an identifier"));
    screen->release();
}

TEST_F(BridgeHostTest, CallbacksWithoutAScreenOnlyLog) {
    struct Case {
        std::string name;
        std::function<void(RecordingGameOverScene*)> registerThenLeave;
        std::string logLine;
        bool leavesScreenAlive;
    };
    const std::vector<Case> cases = {
        {"popup after a submission with no receiver (character selection)",
         [](RecordingGameOverScene*) {
             GameCenter::shared()->callThroughToSubmitAchievements({"ACH-ALL-CHARS"}, nullptr);
         },
         "no game over scene to use", true},
        {"popup after the screen was destroyed",
         [](RecordingGameOverScene* screen) {
             GameCenter::shared()->callThroughToSubmitAchievements({"ACH-LATE"}, screen);
             screen->release();
         },
         "no game over scene to use", false},
        {"rating answer after the screen was destroyed",
         [](RecordingGameOverScene* screen) {
             GameCenter::rateApp(screen);
             screen->release();
         },
         "no game over RATE scene to use", false},
    };
    for (const Case& c : cases) {
        ScreenRecord seen;
        auto* screen = new RecordingGameOverScene(seen);
        c.registerThenLeave(screen);
        LogCapture log;
        jvm.deliverCallbacks();
        EXPECT_TRUE(log.contains(c.logLine)) << c.name;
        EXPECT_TRUE(seen.alerts.empty()) << c.name;
        EXPECT_EQ(seen.ratingsDone, 0) << c.name;
        if (c.leavesScreenAlive) screen->release();
    }
}

TEST_F(BridgeHostTest, RatingAnswerBeforeAnyScreenOnlyLogs) {
    GameCenter::forgetScene(nullptr);
    LogCapture log;
    GameCenter::doneRateAction();
    jstring id = env->NewStringUTF("ACH-A");
    GameCenter::showAchievementPopup(id);
    env->DeleteLocalRef(id);
    EXPECT_TRUE(log.contains("no game over RATE scene to use"));
    EXPECT_TRUE(log.contains("no game over scene to use"));
}

TEST_F(BridgeHostTest, AHostMethodThatThrowsLeavesNothingPending) {
    // The desktop services refuse calls from a thread other than the game's.
    GameCenter::notifyFinishedSpriteLoad();
    LogCapture log;
    std::thread other([] {
        GameCenter::playerLogin();
        JavaVM* vm = nullptr;
        GameCenter::getEnv()->GetJavaVM(&vm);
        vm->DetachCurrentThread();
    });
    other.join();
    EXPECT_TRUE(log.contains("host bridge: playerLogin threw"));
    GameCenter::showLeaderboard();
    EXPECT_EQ(lastHostCall(), "showLeaderboard()");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST(BridgeAssertionTest, AHostCallBeforeTheMachineIsStoredStopsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            GameCenter::static_setJvm(nullptr);
            GameCenter::getEnv();
        },
        "QXGameCenter.cpp:77: static JNIEnv\\* QX::GameCenter::getEnv\\(\\): Assertion `jvm' "
        "failed\\.");
}

}  // namespace
