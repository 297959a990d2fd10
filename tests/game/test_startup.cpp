/*
 * Runs the game's launch from the outside, with simulated screens, frames and lifecycle events.
 * GameApplication::run picks the image class and layout from the view's frame size and shows the
 * splash; main loop steps then let the splash load its sheets, notify the host and push the main
 * menu. Other tests create the native surface twice, and send the application to the background
 * and back. Much of this state sits in shared singletons, so a test sets the frame size before
 * run() and puts back what it replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/screens/MainMenu.h"
#include "Classes/startup/GameApplication.h"
#include "Classes/startup/SplashScene.h"
#include "engine/core/Events.h"
#include "engine/core/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "jni/NativeEntry.h"
#include "tests/game/GameTestSupport.h"

using engine::Director;

namespace {

class StartupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The launch checks the configuration, which the partial fixtures would fail.
        engine::FileUtils::shared().setAssetRoot(BRINEFALL_ASSETS);
        Director::shared().reset();  // the launch hook attaches the view itself
        engine::SpriteFrameCache::shared().removeSpriteFrames();  // the splash loads them
    }

    // Needs a running scene with at least one child. Callers use dynamic_cast on the result to
    // learn which screen is up.
    static engine::Node* topLayer() {
        return Director::shared().getRunningScene()->getChildren().front();
    }
};

// Keeps the three launch messages in the order they were logged and drops other lines, so
// unrelated logging cannot break the comparisons.
std::vector<std::string> startupLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.lines) {
        if (line == "Native init" || line == "BEfore shared app run" ||
            line == "After shared app run") {
            lines.push_back(line);
        }
    }
    return lines;
}

// One screen and what launch should make of it. The frame size is in pixels, while the visible
// size is in points.
struct DensityCase {
    float width, height;
    float contentScale;
    const char* searchPath;
    const char* logLine;
    engine::Size visible;
};

TEST_F(StartupTest, LaunchPicksDensityClassAndLayoutForTheScreen) {
    // The class changes just above a width of 480: 480 is sd, 481 is hd. The visible height stays
    // at 320 points and the width follows the screen's shape, rounded up: 800 x 480 gives 533.33,
    // so 534, and 320 x 480 gives 213.33, so 214.
    const DensityCase cases[] = {
        {480, 320, 1.0f, "Images/sd", "Chose sd images", {480, 320}},
        {481, 320, 2.0f, "Images/hd", "Chose hd images", {481, 320}},
        {800, 480, 2.0f, "Images/hd", "Chose hd images", {534, 320}},
        {320, 480, 1.0f, "Images/sd", "Chose sd images", {214, 320}},
        {1280, 720, 2.0f, "Images/hd", "Chose hd images", {569, 320}},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Clears the scene and scale of the previous case, since the director outlives the loop's
        // application object.
        Director::shared().reset();
        engine::View::shared().setFrameSize(engine::Size(c.width, c.height));
        LogCapture log;
        GameApplication application(nullptr);
        ASSERT_TRUE(application.run());

        EXPECT_EQ(Director::shared().contentScaleFactor(), c.contentScale);
        EXPECT_EQ(engine::FileUtils::shared().searchPaths(),
                  std::vector<std::string>{c.searchPath});
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_EQ(Director::shared().visibleSize(), c.visible);
        EXPECT_DOUBLE_EQ(Director::shared().animationInterval(), 1.0 / 60.0);
        // The splash picture is one file for both classes, scaled back to its size in points.
        ASSERT_NE(dynamic_cast<SplashScene*>(topLayer()), nullptr);
        const engine::Node* splash = topLayer()->getChildren().front();
        // An hd screen has a content scale of 2, which halves the picture's size in points, so the
        // node is scaled by 2 to make up for it. On sd both factors are 1.
        EXPECT_EQ(splash->getScaleX(), c.contentScale);
        EXPECT_EQ(splash->getPosition(), engine::Vec2(c.visible.width / 2, c.visible.height / 2));
    }
}

TEST_F(StartupTest, SplashLoadsSheetsNotifiesHostThenPushesMainMenu) {
    engine::View::shared().setFrameSize(engine::Size(480, 320));
    GameApplication application(nullptr);
    application.run();
    // Started before any frame runs, because the menu announces its initialisation on stdout and
    // the order against the host call is read from that text.
    StdoutCapture out;
    std::vector<std::string> events;
    bool menuInitialisedBeforeNotice = false;
    // Runs while the event is being reported, so it can look at the output as it stands at that
    // moment. A check after the frame would see the menu's line whichever came first.
    engine::setEventSink([&](const std::string& event,
                             const std::vector<engine::EventField>& fields) {
        if (event != "host_call" && event != "scene_push") return;
        if (fields.front().value == "gcIsAvailable") return;  // the menu's services switch
        events.push_back(event + " " + fields.front().value);
        if (event == "host_call") {
            menuInitialisedBeforeNotice = out.text().find("MAIN MENU INIT ") != std::string::npos;
        }
    });

    // Frames of 0.06 s put the first at 0.06 s, short of the wait, and the second at 0.12 s, past
    // it. Loading, notice and push are all expected within that second frame.
    Director::shared().mainLoop(0.06f);
    EXPECT_TRUE(events.empty()) << "loading waits 0.1 s";
    Director::shared().mainLoop(0.06f);

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "host_call notifyFinishedSpriteLoad");
    // The host must hear that the sprites are loaded before the menu starts to build itself.
    EXPECT_FALSE(menuInitialisedBeforeNotice);
    EXPECT_NE(out.text().find("MAIN MENU INIT "), std::string::npos);
    EXPECT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame("game_logo.png"));
    // The splash stays below the menu.
    ASSERT_EQ(Director::shared().sceneCount(), 2u);
    EXPECT_NE(dynamic_cast<MainMenu*>(topLayer()), nullptr);

    // Another 0.6 s, several times the wait, would show a loading step that repeats.
    for (int frame = 0; frame < 10; ++frame) Director::shared().mainLoop(0.06f);
    EXPECT_EQ(events.size(), 2u) << "loading runs once";
}

TEST_F(StartupTest, SecondSurfaceReloadsGraphicsWithoutRestartingTheGame) {
    engine::NullRenderer renderer;
    int foregroundNotices = 0;
    // The callback refers to a local counter, so the observer has to be removed before the test
    // returns.
    engine::NotificationCenter::shared().addObserver(this, "event_come_to_foreground",
                                                     [&](engine::Ref*) { ++foregroundNotices; });
    LogCapture log;

    brinefallSurfaceCreated(480, 320);
    // Installed after the first surface, so the single reload counted below belongs to the second
    // one.
    Director::shared().setRenderer(&renderer);
    engine::Application* application = engine::Application::shared();
    ASSERT_NE(application, nullptr);
    const engine::Scene* splash = Director::shared().getRunningScene();
    EXPECT_EQ(startupLines(log), (std::vector<std::string>{"Native init", "BEfore shared app run",
                                                           "After shared app run"}));

    brinefallSurfaceCreated(480, 320);
    // Application and scene are compared by address: a second surface must go on with the same
    // objects, not build equal ones.
    EXPECT_EQ(engine::Application::shared(), application);
    EXPECT_EQ(Director::shared().getRunningScene(), splash);
    EXPECT_EQ(Director::shared().sceneCount(), 1u);
    EXPECT_EQ(renderer.reloads, 1u);
    EXPECT_EQ(foregroundNotices, 1);
    // The second surface repeats "Native init" but not the two lines around the application's run.
    EXPECT_EQ(startupLines(log), (std::vector<std::string>{"Native init", "BEfore shared app run",
                                                           "After shared app run", "Native init"}));
    engine::NotificationCenter::shared().removeObserver(this);
    Director::shared().setRenderer(nullptr);
}

TEST_F(StartupTest, BackgroundSavesProgressAndPausesForegroundResumes) {
    TempDir userData;
    engine::FileUtils::shared().setUserDataDirectory(userData.path());
    // The shared store has to be read again after the directory changes; the same pair of calls at
    // the end moves it back before the temporary folder is gone.
    engine::UserDefault::shared().reload();
    engine::View::shared().setFrameSize(engine::Size(480, 320));
    GameApplication application(nullptr);
    application.run();
    // Drops whatever audio the launch asked for, so the list holds the calls of the two lifecycle
    // events alone.
    audio().clear();

    application.applicationDidEnterBackground();
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_TRUE(engine::FileUtils::shared().isFileExist(userData.path() + "/" +
                                                        engine::UserDefault::kStoreFileName));
    application.applicationWillEnterForeground();
    EXPECT_FALSE(Director::shared().isPaused());

    using Kind = engine::AudioCall::Kind;
    ASSERT_EQ(audio().calls().size(), 2u);
    EXPECT_EQ(audio().calls()[0].kind, Kind::PauseMusic);
    EXPECT_EQ(audio().calls()[1].kind, Kind::ResumeMusic);
    engine::FileUtils::shared().setUserDataDirectory("");
    engine::UserDefault::shared().reload();
}

}  // namespace
