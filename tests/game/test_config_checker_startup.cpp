/*
 * Launches the game on a temporary copy of the shipped assets with one property-list edit, and
 * checks what the launch logs and shows. A test edits the copy first, then starts capturing the
 * log, then runs the application, so that the configuration check reads the changed text. An error
 * makes run() return false and leaves the director without a scene, while a warning is only logged
 * and the splash scene comes up.
 */
#include <gtest/gtest.h>

#include "Classes/startup/GameApplication.h"
#include "Classes/startup/SplashScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "tests/game/test_config_checker_assets.h"
#include "tests/support/EngineReset.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Director;

// The launch on a copy of the shipped assets with one thing changed.
class ConfigStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setAssetRoot(assets.root());
        Director::shared().reset();
        engine::View::shared().setFrameSize(engine::Size(480, 320));
    }
    void TearDown() override {
        resetEngine();
        engine::AutoreleasePool::current().drain();
    }

    // As a fixture member it is made anew for each test and outlives TearDown(), so the engine is
    // reset while the copy still exists.
    AssetCopy assets;
};

TEST_F(ConfigStartupTest, RejectedConfigurationStopsTheLaunchWithTheReasons) {
    // The last boss kind goes: the game would stop at the first run.
    assets.removeElement("GameInfo.plist", "GFO_Bosses", 3);
    LogCapture log;
    GameApplication application(nullptr);
    EXPECT_FALSE(application.run());

    // Index 3 counts from 0, so it is the fourth boss kind that went, and the 3 in the message is
    // what remains.
    EXPECT_TRUE(log.has({"error: GameInfo.plist: GFO_Bosses: 3 boss kinds", "(boss_type_n"}));

    EXPECT_TRUE(log.contains("configuration check: 1 error"));
    EXPECT_TRUE(log.contains("the game does not start"));
    // Nothing half-built is shown: no scene, and frames still run.
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    Director::shared().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
}

TEST_F(ConfigStartupTest, WarningsAreLoggedAndTheGameStarts) {
    assets.removeKey("GameInfo.plist", "GFO_Coins");
    LogCapture log;
    GameApplication application(nullptr);
    EXPECT_TRUE(application.run());

    EXPECT_TRUE(log.has({"warning: GameInfo.plist: GFO_Coins: absent"}));
    EXPECT_TRUE(log.contains("configuration check: 0 errors, 1 warning"));
    ASSERT_NE(Director::shared().getRunningScene(), nullptr);
    EXPECT_NE(
        dynamic_cast<SplashScene*>(Director::shared().getRunningScene()->getChildren().front()),
        nullptr);
}

}  // namespace
