// The services bridge against the real desktop host class in a JVM started in this process.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/screens/GameOverScene.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/core/Events.h"
#include "engine/core/GameThread.h"
#include "engine/platform/Director.h"
#include "jni/HostCallbacks.h"
#include "tests/jvm/EmbeddedJvm.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace {

using QX::GameCenter;

// What the bridge handed a screen, kept beyond the screen's life.
struct ScreenRecord {
    // Identifiers in the order the callbacks arrived, repeats included.
    std::vector<std::string> alerts;
    int ratingsDone = 0;
    // Set once and never cleared, so a single callback on the wrong thread among thousands still
    // shows at the end.
    bool reachedOffTheGameThread = false;
};

// Constructed without its layout, which the callbacks' dispatch does not need.
class RecordingGameOverScene : public GameOverScene {
public:
    // Keeps a reference, so the record must outlive the screen; the tests declare it first for
    // that reason.
    explicit RecordingGameOverScene(ScreenRecord& into) : record(into) {}
    void gameCenterAlertCallback(const char* achievementId) override {
        noteThread();
        // Copies the text into a string, so the record does not depend on the caller's pointer
        // after the callback returns.
        record.alerts.push_back(achievementId);
    }
    void gameCenterRateDoneCallback() override {
        noteThread();
        ++record.ratingsDone;
    }

private:
    void noteThread() {
        if (!engine::GameThread::shared().isCurrent()) record.reachedOffTheGameThread = true;
    }

    ScreenRecord& record;
};

// Each test gets new services, but the JVM and the bridge are shared by the whole process, so a
// screen registered with the bridge must be released before its test ends.
class BridgeHostTest : public ::testing::Test {
protected:
    // The jvm member is initialised before this runs, so the bridge already has its machine when
    // getEnv is called. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        std::string error;
        // A fresh set of services per test, on a fresh user-data folder.
        ASSERT_TRUE(jvm.startServices(userData.path(), error)) << error;
        env = GameCenter::getEnv();
        // The test's thread runs the game, as the runner's main thread does.
        engine::GameThread::shared().claim();
    }

    // Gives an empty string when nothing was recorded, so a comparison fails with a readable
    // message instead of reading past an empty list.
    std::string lastHostCall() {
        const std::vector<std::string> calls = desktopHostCalls(env);
        return calls.empty() ? "" : calls.back();
    }

    brinefall::HostJvm& jvm = embeddedJvm(BRINEFALL_HOST_JAR);
    TempDir userData;
    JNIEnv* env = nullptr;
};

TEST_F(BridgeHostTest, EveryOperationReachesItsHostMethodWithItsArguments) {
    // Pairs a bridge call with the text the Java side must record for it, arguments included.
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
             // The Java side sees the identifiers as an array in the given order; an empty list
             // arrives as null, as the next case shows.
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
        // Keeps the first field of host_call events and ignores the rest, such as log lines.
        if (event == "host_call") events.push_back(f.front().value);
    });
    for (const Case& c : cases) {
        // Cleared for each case, so the count below covers this call alone.
        events.clear();
        c.call();
        EXPECT_EQ(lastHostCall(), c.hostSaw);
        // Runs without a JVM show the same call in the event log.
        EXPECT_EQ(events.size(), 1u) << c.hostSaw;
        // Searching backwards from position 0 tests for a prefix: the event text must begin what
        // the host saw. With no event, \"?\" stands in, which begins none of the cases, and
        // front() is not called on an empty vector.
        EXPECT_EQ(c.hostSaw.rfind(events.empty() ? "?" : events.front(), 0), 0u) << c.hostSaw;
        EXPECT_FALSE(env->ExceptionCheck()) << c.hostSaw;
    }
    // The sink captures the local events vector by reference, so it must be removed before the
    // test returns.
    engine::setEventSink(nullptr);
}

TEST_F(BridgeHostTest, AnswersOfTheHostReachTheGame) {
    GameCenter& bridge = *GameCenter::shared();
    EXPECT_TRUE(bridge.jvmReady);
    EXPECT_TRUE(GameCenter::isAvialable());
    // Nothing has been submitted to these new services yet, so the answer is no.
    EXPECT_FALSE(bridge.callThroughToCheckAchievements({"ACH-A"}));
    bridge.callThroughToSubmitAchievements({"ACH-A", "ACH-B"}, nullptr);
    EXPECT_TRUE(bridge.callThroughToCheckAchievements({"ACH-A", "ACH-B"}));
    EXPECT_TRUE(bridge.callThroughToCheckAchievements({"ACH-B"}));
    // ACH-A is unlocked but ACH-C is not: the answer is yes only when the whole list is unlocked.
    EXPECT_FALSE(bridge.callThroughToCheckAchievements({"ACH-A", "ACH-C"}));
}

TEST_F(BridgeHostTest, IdentifierArrayIsNullWhenEmptyAndKeepsOrderAndText) {
    EXPECT_EQ(GameCenter::makeArrayListJObject(env, {}), nullptr);
    // The literal is split because a hex escape takes every hex digit after it, and the final e
    // would otherwise join it. The empty string must come back as an element of its own, not
    // shorten the array.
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
    // ACH-A was already unlocked by the line before, so this second submission adds no popup and
    // the expected list holds it once.
    GameCenter::shared()->callThroughToSubmitAchievements({"ACH-A"}, screen);
    jvm.deliverCallbacks();
    EXPECT_EQ(seen.alerts, (std::vector<std::string>{"ACH-A", "ACH-B"}));

    // A host that calls back without an identifier gets no popup for it.
    LogCapture log;
    GameCenter::showAchievementPopup(nullptr);
    // Still the two alerts from before: the call without an identifier did not reach the screen.
    EXPECT_EQ(seen.alerts.size(), 2u);
    EXPECT_TRUE(log.contains("achievement popup asked for without an identifier"));
    screen->release();
}

TEST_F(BridgeHostTest, CallbacksWithoutAScreenOnlyLog) {
    struct Case {
        std::string name;
        std::function<void(RecordingGameOverScene*)> registerThenLeave;
        std::string logLine;
        // Tells the loop whether it still has to release the screen; the other cases release it
        // inside their own step.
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
             // The submission goes out while the screen is alive and the screen is released before
             // delivery, so the popup finds its receiver gone.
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
        // Capture starts after the registering step, so the expected line can only come from the
        // delivery.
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
    // A real identifier is passed so that the missing screen, not a missing identifier, is what
    // gets logged.
    jstring id = env->NewStringUTF("ACH-A");
    GameCenter::showAchievementPopup(id);
    env->DeleteLocalRef(id);
    EXPECT_TRUE(log.contains("no game over RATE scene to use"));
    EXPECT_TRUE(log.contains("no game over scene to use"));
}

// The test thread is the game thread; another thread calls the host or back into the game.
void onAnotherAttachedThread(const std::function<void(JNIEnv*)>& work) {
    // Capturing by reference is fine because the join below comes before the function returns.
    std::thread other([&] {
        // A JNIEnv belongs to one thread, so this thread asks for its own instead of using the
        // fixture's.
        JNIEnv* threadEnv = GameCenter::getEnv();
        work(threadEnv);
        JavaVM* vm = nullptr;
        threadEnv->GetJavaVM(&vm);
        // JNI requires an attached native thread to detach before it ends.
        vm->DetachCurrentThread();
    });
    other.join();
}

TEST_F(BridgeHostTest, AHostMethodThatThrowsLeavesNothingPending) {
    // The desktop services refuse calls from a thread other than the game's.
    GameCenter::notifyFinishedSpriteLoad();
    LogCapture log;
    // An engine-event listener in Java (EngineEvents.nativeWatch) calls into the JVM for every
    // log line: none may come while the host's exception is still pending.
    bool loggedWithExceptionPending = false;
    engine::setEventSink([&](const std::string& event, const std::vector<engine::EventField>&) {
        // The sink runs on the thread that logs, so it asks for that thread's environment.
        // ExceptionCheck is among the few JNI calls allowed while an exception is pending.
        if (event == "log" && GameCenter::getEnv()->ExceptionCheck())
            loggedWithExceptionPending = true;
    });
    // The helper joins its thread, so the plain bool can be read afterwards without a lock.
    onAnotherAttachedThread([](JNIEnv*) { GameCenter::playerLogin(); });
    engine::setEventSink(nullptr);
    EXPECT_TRUE(log.contains("host bridge: playerLogin threw"));
    EXPECT_FALSE(loggedWithExceptionPending);
    // The next call from the game thread must still arrive and be recorded after the failed one.
    GameCenter::showLeaderboard();
    EXPECT_EQ(lastHostCall(), "showLeaderboard()");
    EXPECT_FALSE(env->ExceptionCheck());
}

// A host that answers from a thread of its own: thousands of callbacks while the game thread
// steps frames. Each runs on the game thread, at a frame's start, in the order sent.
TEST_F(BridgeHostTest, CallbacksFromAnotherThreadRunOnTheGameThreadInOrder) {
    constexpr int kCallbacks = 2000;
    ScreenRecord seen;
    auto* screen = new RecordingGameOverScene(seen);
    // These two calls register the screen, one for the rating answer and one for popups. The empty
    // list unlocks nothing, so it adds no alert of its own.
    GameCenter::rateApp(screen);
    GameCenter::shared()->callThroughToSubmitAchievements({}, screen);
    engine::Director& director = engine::Director::shared();
    LogCapture log;
    // Written by the host thread and polled by the frame loop, hence atomic.
    std::atomic<bool> sent{false};
    std::thread host([&] {
        JNIEnv* threadEnv = GameCenter::getEnv();
        for (int i = 0; i < kCallbacks; ++i) {
            jstring id = threadEnv->NewStringUTF(("ACH-" + std::to_string(i)).c_str());
            // Calls the native entry point directly, as Java would. The local reference is deleted
            // right after, while the callback may run only at a later frame, so the identifier has
            // to survive the hand-over without it.
            Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(threadEnv, nullptr, id);
            threadEnv->DeleteLocalRef(id);
            Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(threadEnv, nullptr);
        }
        Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(threadEnv, nullptr, nullptr);
        JavaVM* vm = nullptr;
        threadEnv->GetJavaVM(&vm);
        vm->DetachCurrentThread();
        sent = true;
    });
    while (!sent) director.mainLoop(1.0f / 60.0f);
    host.join();
    // The loop can stop with callbacks still waiting, because sent may be set after the last frame
    // has started. One more frame after the join runs the rest.
    director.mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(seen.reachedOffTheGameThread);
    EXPECT_EQ(seen.ratingsDone, kCallbacks);
    // An ASSERT, because the loop below indexes every element up to this size.
    ASSERT_EQ(seen.alerts.size(), static_cast<std::size_t>(kCallbacks));
    for (int i = 0; i < kCallbacks; ++i)
        ASSERT_EQ(seen.alerts[static_cast<std::size_t>(i)], "ACH-" + std::to_string(i));
    // No identifier stays no identifier across the hand-over.
    EXPECT_TRUE(log.contains("achievement popup asked for without an identifier"));
    director.reset();
    screen->release();
}

// A host that follows the rule calls back on the game thread: the callback runs at once.
TEST_F(BridgeHostTest, CallbacksOnTheGameThreadRunAtOnce) {
    ScreenRecord seen;
    auto* screen = new RecordingGameOverScene(seen);
    GameCenter::rateApp(screen);
    GameCenter::shared()->callThroughToSubmitAchievements({}, screen);
    jstring id = env->NewStringUTF("ACH-NOW");
    Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(env, nullptr, id);
    env->DeleteLocalRef(id);
    Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(env, nullptr);
    EXPECT_EQ(seen.alerts, std::vector<std::string>{"ACH-NOW"});
    EXPECT_EQ(seen.ratingsDone, 1);
    // Nothing was queued: both callbacks ran inside their calls, without a frame or
    // deliverCallbacks.
    EXPECT_EQ(engine::GameThread::shared().postedCount(), 0u);
    screen->release();
}

// Does not use the fixture, whose jvm member would start a machine in the child process too.
TEST(BridgeAssertionTest, AHostCallBeforeTheMachineIsStoredStopsNamingIt) {
    // This style runs the test again in a new process instead of continuing from a fork, which
    // matters in a process where a JVM has threads running. The null machine is stored only in
    // that child, so other tests keep theirs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is a regular expression, hence the escaped star, parentheses and full stop. It
    // also contains the assertion's position in its source file and has to follow when that moves.
    EXPECT_DEATH(
        {
            GameCenter::static_setJvm(nullptr);
            GameCenter::getEnv();
        },
        "QXGameCenter.cpp:77: static JNIEnv\\* QX::GameCenter::getEnv\\(\\): Assertion `jvm' "
        "failed\\.");
}

}  // namespace
