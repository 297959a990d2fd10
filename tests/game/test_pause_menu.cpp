/*
 * Plays a run for a second and a half, pauses it through its button, and checks what each of the
 * three overlay choices leaves behind. A press taps a node and then steps one frame, so the effect
 * of the tap is in place before a test looks. The checks read the state of the play scene, the
 * field and the background, and also the engine events recorded by PlayTest, whose order shows how
 * the music stops and starts.
 */
#include "Classes/screens/BackgroundScene.h"
#include "Classes/screens/PauseMenuScene.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "tests/game/test_play_scene_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PauseMenuTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startRun();
        // Ninety frames are 1.5 seconds, enough for the distance to pass a whole unit, which the
        // back test asserts before it expects a reported score of 0.
        for (int frame = 0; frame < 90; ++frame) step(kFrame);
    }
    void pressPause() {
        tapNode(pauseButton());
        step(kFrame);
    }
    // Back, restart or continue on the overlay.
    void press(int button) {
        const std::vector<engine::MenuItem*> buttons = pauseOverlayButtons();
        // The list is empty without an overlay, so this keeps the index below in range. A failed
        // ASSERT leaves only this helper, and the calling test carries on.
        ASSERT_EQ(buttons.size(), 3u);
        tapNode(buttons[button]);
        step(kFrame);
    }
    bool overlayUp() const { return play->getChildByTag(GameFieldBaseScene::kPauseMenuTag); }
    void expectRunning() const {
        EXPECT_FALSE(overlayUp());
        EXPECT_FALSE(play->paused);
        EXPECT_FALSE(field()->isPaused());
        EXPECT_TRUE(play->getBackground()->scrolling);
    }

    static constexpr int kBack = 0, kRestart = 1, kContinue = 2;
};

TEST_F(PauseMenuTest, PauseButtonStopsTheRunOnceAndContinueResumesIt) {
    pressPause();
    ASSERT_TRUE(overlayUp());
    EXPECT_TRUE(play->paused);
    EXPECT_TRUE(field()->isPaused());
    EXPECT_FALSE(play->getBackground()->scrolling);
    const float distance = play->distance;
    const engine::Node* overlay = play->getChildByTag(GameFieldBaseScene::kPauseMenuTag);
    auto* menu = static_cast<PauseMenuScene*>(overlay->getChildren().front());
    EXPECT_EQ(menu->playScene, play);

    // A second press while paused changes nothing, and time stands still.
    pressPause();
    for (int frame = 0; frame < 30; ++frame) step(kFrame);
    // The same pointer means that the second press built no replacement overlay.
    EXPECT_EQ(play->getChildByTag(GameFieldBaseScene::kPauseMenuTag), overlay);
    EXPECT_FLOAT_EQ(play->distance, distance);
    EXPECT_EQ(eventsNamed("music_pause").size(), 1u);

    press(kContinue);
    expectRunning();
    EXPECT_EQ(eventSequence({"music_pause", "music_resume"}),
              (std::vector<std::string>{"music_pause", "music_resume"}));
    step(kFrame);
    EXPECT_GT(play->distance, distance);
}

TEST_F(PauseMenuTest, RestartFromTheOverlayStartsAFreshRunWithItsMusic) {
    play->kills = 2;
    pressPause();
    // Drops what was recorded up to the pause, so the exact comparisons below see only what the
    // restart emits.
    events.clear();
    press(kRestart);

    expectRunning();
    EXPECT_EQ(play->kills, 0);
    EXPECT_LT(play->distance, 1.0f);
    EXPECT_FALSE(field()->isGameOver());
    EXPECT_TRUE(field()->getIsEnemySpawn());
    // The run's music starts again from its beginning.
    EXPECT_EQ(eventsNamed("music_play"),
              std::vector<std::string>{"music_play path=Sounds/run_theme.ogg loop=1"});
    EXPECT_EQ(eventSequence({"run_restart", "run_resumed"}),
              (std::vector<std::string>{"run_restart", "run_resumed"}));
}

TEST_F(PauseMenuTest, BackLeavesTheRunWithTheMenuMusicAndScoresNothing) {
    ASSERT_GT(static_cast<int>(play->distance), 0);
    const engine::Scene* below = nullptr;
    pressPause();
    {
        engine::Director& director = engine::Director::shared();
        ASSERT_EQ(director.sceneCount(), 2u);
        press(kBack);
        // press has already stepped a frame, so the run is gone and the plain screen under it is
        // current.
        below = director.getRunningScene();
        EXPECT_EQ(director.sceneCount(), 1u);
    }
    EXPECT_NE(below, nullptr);
    EXPECT_EQ(GameFieldBaseScene::shared(), nullptr);
    EXPECT_EQ(eventSequence({"music_stop", "music_play"}),
              (std::vector<std::string>{"music_stop", "music_play"}));
    EXPECT_EQ(eventsNamed("music_play").back(), "music_play path=Sounds/menu_theme.ogg loop=1");
    EXPECT_EQ(eventsNamed("run_over_report"), std::vector<std::string>{"run_over_report score=0"});
}

}  // namespace
