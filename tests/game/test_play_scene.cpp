/*
 * Checks the rules of the play scene itself: distance and boss marks, coin rewards, score reports,
 * the tutorial, game over and restart. Most tests pause the field first, so no actor interferes
 * while the scene goes on counting, then set a figure by hand or step a known number of 1/60
 * second frames. Results are read from the scene's labels and fields and from the recorded events.
 * The coin balance and the tutorial count outlive a scene, so tests that touch them compare with a
 * starting value or run several scenes in a row.
 */
#include <climits>
#include <cstdlib>

#include "Classes/config/UIItem.h"
#include "Classes/screens/BackgroundScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/services/QXSettingsController.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/test_play_scene_support.h"

namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

class PlaySceneTest : public PlayTest {
protected:
    // A run whose field stands still, so that only the play scene's own rules act.
    void startQuietRun() {
        startRun();
        // Only the field is paused, not the play scene, so distance and frame counts still
        // advance.
        field()->setPause(true);
    }
    // Slot 0 of the ring is read straight after addCoin and taken as the new coin. Its position
    // and reward are then overwritten, so a test does not depend on what the field chose.
    Coin* spawnCoin(const Vec2& at, int reward) {
        field()->addCoin(0);
        Coin* coin = field()->getCoinRing()[0];
        coin->setPosition(at);
        coin->reward = reward;
        return coin;
    }
};

TEST_F(PlaySceneTest, LayersAndOverlayStackInOrder) {
    startRun();
    const std::vector<engine::Node*>& children = play->getChildren();
    ASSERT_GE(children.size(), 8u);
    // The background and the field each sit inside a layer node, so they are the first child of a
    // child and not direct children of the scene.
    EXPECT_EQ(children[0]->getChildren().front(), play->getBackground());
    EXPECT_EQ(children[1]->getChildren().front(), play->getField());
    EXPECT_EQ(children[2], play->distanceLabel);
    EXPECT_EQ(children[3], play->coinLabel);
    EXPECT_EQ(children[4], play->pickupLabel);
    EXPECT_EQ(children[5], play->coinIcon);
    EXPECT_EQ(children[6], play->tutorialSprite);
    // Drawn last: the pause button stays above both overlays.
    EXPECT_EQ(children.back(), play->pauseMenu);
    EXPECT_EQ(play->pauseMenu->getZOrder(), 5);
    EXPECT_TRUE(field()->getIsEnemySpawn());
    EXPECT_EQ(play->coinLabel->getColor(), engine::Color3B(255, 192, 64));
    EXPECT_FLOAT_EQ(play->distanceLabel->getScaleX(), 0.8f);
}

TEST_F(PlaySceneTest, FirstBossIsCalledJustPastFiveHundredAndTheCounterHolds) {
    startQuietRun();
    float before = 0.0f;
    int frames = 0;
    // The distance grows by 10 a second, so 500 takes about 3000 frames; the limit of 4000 only
    // ends the loop if no boss is called.
    while (!field()->isBossIncoming() && frames < 4000) {
        before = play->distance;
        step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(field()->isBossIncoming());
    EXPECT_LE(before, 500.0f);
    // One frame adds about 0.17, so the last step goes past the mark: from 499.9 it would reach
    // 500.07. The counter must still be set to exactly 500, which the next check asks for.
    EXPECT_GT(before + 10.0f * kFrame, 500.0f);
    EXPECT_FLOAT_EQ(play->distance, 500.0f);
    EXPECT_EQ(eventsNamed("boss_called").size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test that
    // accepts whatever kind was picked.
    EXPECT_EQ(eventsNamed("boss_called").front().rfind("boss_called distance=500 kind=", 0), 0u);

    for (int frame = 0; frame < 600; ++frame) step(kFrame);
    EXPECT_FLOAT_EQ(play->distance, 500.0f);
    EXPECT_EQ(play->distanceLabel->getString(), "500");

    // Beaten, the run goes on to the next mark.
    field()->handleBossDead();
    // 51 seconds at 10 a second cover 510, just over the 500 to the next mark.
    for (int frame = 0; frame < 60 * 51 && eventsNamed("boss_called").size() < 2; ++frame) {
        step(kFrame);
    }
    EXPECT_EQ(eventsNamed("boss_called").size(), 2u);
    EXPECT_FLOAT_EQ(play->distance, 1000.0f);
    // The mark moves on as soon as a boss is called, so it is already 1500 while the distance is
    // held at 1000.
    EXPECT_FLOAT_EQ(play->nextBossDistance, 1500.0f);
}

// The counter is placed by the width of what it showed before its text changes.
TEST_F(PlaySceneTest, DistanceCounterShowsTheTruncatedDistance) {
    startQuietRun();
    // The cases need the distance to stay where they put it. A running frame adds about 0.17,
    // which would take 9.99 past 10 and change the text between the two steps.
    field()->setEnemySpawn(false);
    const struct {
        float distance;
        const char* shown;
    } cases[] = {{9.99f, "9"}, {0.4f, "0"}, {499.999f, "499"}, {12.0f, "12"}};
    engine::LabelBMFont* label = play->distanceLabel;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        play->distance = c.distance;
        // The first step places the label by this older width and only then sets the new text. The
        // second step finds the text unchanged, so the position settles on the width now shown.
        const float widthBefore = label->getContentSize().width;
        step(kFrame);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_FLOAT_EQ(label->getPosition().x, widthBefore / 2 + 8);
        step(kFrame);
        EXPECT_FLOAT_EQ(label->getPosition().x, label->getContentSize().width / 2 + 8);
        EXPECT_FLOAT_EQ(label->getPosition().y,
                        engine::Director::shared().visibleSize().height - 60);
    }
}

TEST_F(PlaySceneTest, ANewPickupRestartsTheFloatingRewardFromTheNewerCoin) {
    startQuietRun();
    const int balance = play->coins;
    const int saved = QXSettingsController::shared()->coins;
    play->coinPickup(spawnCoin(Vec2(200, 100), 1));
    // Twenty frames leave the first reward partly drifted and faded, so a pickup that failed to
    // restart the label would show in its position.
    for (int frame = 0; frame < 20; ++frame) step(kFrame);
    const Vec2 newer(300, 150);
    play->coinPickup(spawnCoin(newer, 5));

    EXPECT_EQ(play->pickupLabel->getString(), "+5");
    EXPECT_EQ(play->pickupLabel->getPosition(), newer);
    // Both rewards count, 1 + 5 = 6, although the label shows only the newer one. The scene's
    // balance and the stored one must rise together.
    EXPECT_EQ(play->coins, balance + 6);
    EXPECT_EQ(QXSettingsController::shared()->coins, saved + 6);
    EXPECT_EQ(play->coinLabel->getString(), std::to_string(balance + 6));
    EXPECT_EQ(eventsNamed("pickup").back(), "pickup reward=5 coins=" + std::to_string(balance + 6));

    // Over its second it drifts 10 right, ends about 50 lower, and fades out.
    for (int frame = 0; frame < 60; ++frame) step(kFrame);
    EXPECT_NEAR(play->pickupLabel->getPosition().x, newer.x + 10, 0.3f);
    EXPECT_NEAR(play->pickupLabel->getPosition().y, newer.y - 50, 3.0f);
    EXPECT_EQ(play->pickupLabel->getOpacity(), 0);
}

TEST_F(PlaySceneTest, CoinCounterStandsBesideItsIconOrKeepsItsLeftEnd) {
    for (bool withIcon : {true, false}) {
        SCOPED_TRACE(withIcon ? "with icon" : "without icon");
        if (!withIcon) {
            // The config has to change before the run starts, because the scene builds its icon
            // from it. Without this key coinIcon stays null.
            overrideConfig(
                "ImagesInfo.plist",
                {{"<key>GUI_CoinIcon-image</key>\n\t<string>coin_icon.png</string>", ""}});
        }
        startQuietRun();
        ASSERT_EQ(play->coinIcon != nullptr, withIcon);
        // 99999 + 1 gains a digit, so the width changes with the pickup. Unlike the distance
        // counter, this label must be placed by the width of its new text.
        play->coins = 99999;
        play->coinPickup(spawnCoin(Vec2(200, 100), 1));
        const float width = play->coinLabel->getContentSize().width;
        const Vec2 expected =
            withIcon ? Vec2(width + play->coinIcon->getContentSize().width + 15,
                            play->coinIcon->getPosition().y)
                     : Vec2(width / 2 + 40, engine::Director::shared().visibleSize().height - 20);
        EXPECT_EQ(play->coinLabel->getString(), "100000");
        EXPECT_EQ(play->coinLabel->getPosition(), expected);
        // Leaves this run before the next pass starts another, so that runs do not pile up on the
        // director.
        engine::Director::shared().popScene();
        step(kFrame);
    }
}

TEST_F(PlaySceneTest, RewardsSaturateAtTheTopOfTheBalance) {
    startQuietRun();
    // The progress lives as long as the process: later tests find the balance as it was.
    const int balanceBefore = QXSettingsController::shared()->coins;
    // A pickup adds to the stored balance and to the scene's own, so both start 2 below the top.
    // Adding 5 would overflow an int; each has to stop at INT_MAX instead.
    QXSettingsController::shared()->coins = INT_MAX - 2;
    play->coins = INT_MAX - 2;
    play->coinPickup(spawnCoin(Vec2(200, 100), 5));
    EXPECT_EQ(play->coins, INT_MAX);
    EXPECT_EQ(QXSettingsController::shared()->coins, INT_MAX);
    EXPECT_EQ(play->coinLabel->getString(), "2147483647");
    // Only EXPECT checks stand before this line, so a failed one does not skip the restore.
    QXSettingsController::shared()->coins = balanceBefore;
    const struct {
        // The sum is held at either end of the int range, and a negative amount is allowed: 7 - 3
        // gives 4.
        int balance, amount, sum;
    } sums[] = {{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, -1, INT_MIN}, {7, -3, 4}};
    for (const auto& s : sums) {
        EXPECT_EQ(QXSettingsController::addSaturated(s.balance, s.amount), s.sum);
    }
}

TEST_F(PlaySceneTest, RunningScoreIsReportedEveryHundredAndFirstPlayingFrame) {
    startQuietRun();
    for (int frame = 0; frame < 60; ++frame) step(kFrame);
    // Paused frames do not count.
    play->pauseMenuAction(nullptr);
    for (int frame = 0; frame < 30; ++frame) step(kFrame);
    play->removePauseMenu();
    // Continuing a run unpauses its field, so the field is made quiet again.
    field()->setPause(true);
    // 60 frames before the pause and 40 after it make 100 without a report; the next playing
    // frame, number 101, sends one. The 30 paused frames are left out.
    for (int frame = 0; frame < 40; ++frame) step(kFrame);
    EXPECT_TRUE(eventsNamed("score_report").empty());
    step(kFrame);
    ASSERT_EQ(eventsNamed("score_report").size(), 1u);
    EXPECT_EQ(eventsNamed("score_report").front(),
              "score_report score=" + std::to_string(static_cast<int>(play->distance)));
    // The count starts over after a report, so another 100 frames are silent and the one after
    // them reports again.
    for (int frame = 0; frame < 100; ++frame) step(kFrame);
    EXPECT_EQ(eventsNamed("score_report").size(), 1u);
    step(kFrame);
    EXPECT_EQ(eventsNamed("score_report").size(), 2u);
}

TEST_F(PlaySceneTest, TutorialStaysThreeHundredAndOneFramesAcrossRuns) {
    startQuietRun();
    ASSERT_NE(play->tutorialSprite, nullptr);
    EXPECT_FLOAT_EQ(play->tutorialSprite->getScaleX(),
                    engine::Director::shared().visibleSize().width /
                        play->tutorialSprite->getContentSize().width);
    // Its frames run on while paused.
    play->pauseMenuAction(nullptr);
    for (int frame = 0; frame < 200; ++frame) step(kFrame);
    // The frame count is kept outside the scene, so dropping this run does not reset it and the
    // next run goes on from 200.
    engine::Director::shared().popScene();
    step(kFrame);

    startQuietRun();
    ASSERT_NE(play->tutorialSprite, nullptr);
    // 200 frames in the first run and 101 here: 301 frames shown, gone on the next.
    for (int frame = 0; frame < 101; ++frame) step(kFrame);
    ASSERT_NE(play->tutorialSprite, nullptr);
    // Kept only to compare addresses; the sprite may be gone after the next step and must not be
    // used through this pointer.
    engine::Sprite* shown = play->tutorialSprite;
    step(kFrame);
    EXPECT_EQ(play->tutorialSprite, nullptr);
    for (engine::Node* child : play->getChildren()) EXPECT_NE(child, shown);
    engine::Director::shared().popScene();
    step(kFrame);

    startQuietRun();
    EXPECT_EQ(play->tutorialSprite, nullptr);
}

TEST_F(PlaySceneTest, GameOverHandsTheRunsFiguresToTheOverScreen) {
    startQuietRun();
    // A fraction of .9 shows that the over screen, the event and the reported score all cut the
    // distance to 123 and do not round it to 124.
    play->distance = 123.9f;
    play->kills = 4;
    play->gameOverCallBack(true);

    engine::Node* overScene = play->getChildByTag(GameFieldBaseScene::kGameOverTag);
    ASSERT_NE(overScene, nullptr);
    auto* over = static_cast<GameOverScene*>(overScene->getChildren().front());
    EXPECT_EQ(over->gameFieldBaseScene, play);
    ASSERT_NE(over->distanceLabel, nullptr);
    EXPECT_EQ(over->distanceLabel->getString(), "123");
    EXPECT_TRUE(field()->isGameOver());
    EXPECT_FALSE(play->getBackground()->scrolling);
    EXPECT_EQ(eventsNamed("game_over").back(),
              "game_over distance=123 kills=4 coins=" + std::to_string(play->coins) + " bosses=0");
    EXPECT_EQ(eventsNamed("run_over_report").back(), "run_over_report score=123");

    // The distance stands still, the pickup label still animates, the button does nothing.
    play->coinPickup(spawnCoin(Vec2(200, 100), 1));
    step(kFrame);
    EXPECT_FLOAT_EQ(play->distance, 123.9f);
    EXPECT_LT(play->pickupFade, 1.0f);
    play->pauseMenuAction(nullptr);
    EXPECT_FALSE(play->paused);
    EXPECT_EQ(play->getChildByTag(GameFieldBaseScene::kPauseMenuTag), nullptr);
}

TEST_F(PlaySceneTest, RestartInPlaceStartsAFreshRun) {
    startRun();
    for (int frame = 0; frame < 30; ++frame) step(kFrame);
    play->kills = 3;
    play->gameOverCallBack(true);
    // Read after the game over, because the coins carry into the new run while kills, distance and
    // the boss mark start again.
    const int coins = play->coins;
    play->gameRestart();
    step(kFrame);

    EXPECT_EQ(play->getChildByTag(GameFieldBaseScene::kGameOverTag), nullptr);
    EXPECT_FALSE(play->gameOver);
    EXPECT_FALSE(field()->isGameOver());
    EXPECT_TRUE(play->getBackground()->scrolling);
    EXPECT_EQ(play->kills, 0);
    // The step above may add about 0.17, so the check is for less than 1 and not for exactly 0.
    EXPECT_LT(play->distance, 1.0f);
    EXPECT_FLOAT_EQ(play->nextBossDistance, 500.0f);
    EXPECT_EQ(play->coins, coins);
    EXPECT_EQ(eventSequence({"game_over", "run_restart"}),
              (std::vector<std::string>{"game_over", "run_restart"}));
}

TEST_F(PlaySceneTest, BackgroundFollowsTheFieldsPace) {
    startRun();
    for (int frame = 0; frame < 120; ++frame) step(kFrame);
    EXPECT_GT(field()->getSpeedFactor(), 1.0f);
    // The play scene steps first, so it copies what the field reached a frame earlier.
    EXPECT_NEAR(play->getBackground()->speedFactor, field()->getSpeedFactor(),
                0.04f * kFrame * 1.5f);
    EXPECT_GT(play->getBackground()->speedFactor, 1.0f);
}

}  // namespace
