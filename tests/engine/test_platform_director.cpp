/*
 * Drives the director through scene changes, pauses, drawing, time and view size, and checks how
 * an application starts. ScreenLayer writes enter, exit and update lines to the fixture's log,
 * while the fixture's event sink collects what the engine reports, so tests can compare both with
 * exact lists. Time moves only when a test calls frame, so a new scene's update line appears only
 * after the next frame. The layers write into a log they do not own, which has to outlive them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "test_scene_support.h"
#include "tests/support/EventLines.h"

namespace {

using engine::Layer;
using engine::Scene;

// A screen layer that writes its running state changes and updates into a shared log.
class ScreenLayer : public Layer {
public:
    static Scene* scene(const char* name, std::vector<std::string>* log) {
        auto* layer = new ScreenLayer();
        layer->name = name;
        layer->log = log;
        Scene* scene = Scene::create();
        scene->addChild(engine::autoreleasedIfInitialised(layer, layer->init()));
        return scene;
    }
    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void onEnter() override {
        Layer::onEnter();
        log->push_back(std::string("enter ") + name);
    }
    void onExit() override {
        log->push_back(std::string("exit ") + name);
        Layer::onExit();
    }
    void update(float) override { log->push_back(std::string("update ") + name); }

    const char* name = "";
    // Must be set before the layer enters a scene: onEnter, onExit and update write through it
    // without a check.
    std::vector<std::string>* log = nullptr;
};

class PlatformDirector : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::setEventSink(
            [this](const std::string& event, const std::vector<engine::EventField>& fields) {
                events.push_back(eventLine(event, fields));
            });
    }
    void TearDown() override {
        // The sink captures this fixture, so it goes first; events raised by the base teardown are
        // then not collected.
        engine::setEventSink(nullptr);
        SceneTest::TearDown();
    }
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        // Swapping leaves log empty, so each check sees only the lines since the last one.
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;

TEST_F(PlatformDirector, PushAndPopSwitchWhichSceneRunsAndUpdates) {
    director().runWithScene(ScreenLayer::scene("splash", &log));
    frame();
    EXPECT_EQ(takeLog(), (Lines{"enter splash", "update splash"}));

    director().pushScene(ScreenLayer::scene("menu", &log));
    frame();
    EXPECT_EQ(takeLog(), (Lines{"exit splash", "enter menu", "update menu"}));

    // No frame runs between push and pop, so play enters and exits without an update, and menu
    // enters a second time.
    director().pushScene(ScreenLayer::scene("play", &log));
    director().popScene();
    frame();
    EXPECT_EQ(takeLog(),
              (Lines{"exit menu", "enter play", "exit play", "enter menu", "update menu"}));
    EXPECT_EQ(director().sceneCount(), 2u);

    // Replacing swaps the top scene and keeps the depth at 2, so the next pop leads back to
    // splash, not to menu.
    director().replaceScene(ScreenLayer::scene("select", &log));
    frame();
    EXPECT_EQ(takeLog(), (Lines{"exit menu", "enter select", "update select"}));
    EXPECT_EQ(director().sceneCount(), 2u);

    director().popScene();
    frame();
    EXPECT_EQ(takeLog(), (Lines{"exit select", "enter splash", "update splash"}));
}

// No frame is stepped here: the calls themselves report the events. A scene without a layer gives
// an empty layer name, and the second pause in a row reports nothing.
TEST_F(PlatformDirector, SceneChangesAreReportedWithTheLayerClass) {
    director().runWithScene(ScreenLayer::scene("a", &log));
    director().pushScene(ScreenLayer::scene("b", &log));
    director().popScene();
    director().replaceScene(Scene::create());
    director().pause();
    director().pause();
    director().resume();
    EXPECT_EQ(events, (Lines{"scene_run layer=ScreenLayer", "scene_push layer=ScreenLayer",
                             "scene_pop layer=ScreenLayer running=ScreenLayer",
                             "scene_replace layer=", "director_pause", "director_resume"}));
}

TEST_F(PlatformDirector, PausedDirectorStillDraws) {
    director().runWithScene(ScreenLayer::scene("a", &log));
    Scene* running = director().getRunningScene();
    running->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    director().pause();
    // Drops the enter line, so that an empty log after the frame shows that no update ran while
    // paused.
    takeLog();
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(recorder.draws.size(), 1u);

    director().setDrawingEnabled(false);
    recorder.draws.clear();
    frame();
    EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(PlatformDirector, SimulatedClockMovesWithTheFrames) {
    engine::Clock::useSimulatedTime(1000.0);
    frame(0.5f);
    frame(0.25f);
    EXPECT_DOUBLE_EQ(engine::Clock::now(), 1000.75);
    // Goes back to real time, which also keeps the simulated clock out of later tests.
    engine::Clock::setSource(nullptr);
    EXPECT_GT(engine::Clock::now(), 1.0e9);  // seconds since the epoch
}

TEST_F(PlatformDirector, ContentScaleFactorReachesTheTextureCache) {
    director().setContentScaleFactor(2.0f);
    EXPECT_EQ(engine::TextureCache::shared().contentScale(), 2.0f);
}

// Launch hooks under the test's control: instanceReady decides what initInstance answers, and
// launches counts how often run got as far as launching.
class CountingApplication : public engine::Application {
public:
    bool initInstance() override { return instanceReady; }
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    bool instanceReady = true;
    int launches = 0;
};

TEST(PlatformApplication, RunLaunchesOnceAndOnlyWhenTheInstanceIsReady) {
    {
        CountingApplication app;
        app.instanceReady = false;
        EXPECT_FALSE(app.run());
        EXPECT_EQ(app.launches, 0);
        app.instanceReady = true;
        EXPECT_TRUE(app.run());
        // A second run still succeeds but does not launch again, so launches stays at 1.
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.launches, 1);
        EXPECT_EQ(engine::Application::shared(), &app);
    }
    // The end of the block destroyed app, and shared must not keep pointing at it.
    EXPECT_EQ(engine::Application::shared(), nullptr);
    EXPECT_EQ(engine::Application::targetPlatform(), engine::TargetPlatform::Linux);
}

}  // namespace

// Full-screen nodes take the visible size of the view the director draws into, or none.
TEST_F(PlatformDirector, FullScreenNodesTakeTheAttachedViewsVisibleSize) {
    useFrame(1136, 640);
    const engine::Size visible = director().visibleSize();
    ASSERT_EQ(visible, engine::Size(568, 320));
    // A lambda, since each check needs newly created nodes: the second call measures nodes made
    // after the view is gone.
    const auto sizes = [] {
        return std::vector<engine::Size>{
            Scene::create()->getContentSize(), Layer::create()->getContentSize(),
            engine::Menu::create()->getContentSize(),
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 255))->getContentSize()};
    };
    EXPECT_EQ(sizes(), std::vector<engine::Size>(4, visible));
    director().setView(nullptr);
    EXPECT_EQ(sizes(), std::vector<engine::Size>(4, engine::Size::ZERO));
}
