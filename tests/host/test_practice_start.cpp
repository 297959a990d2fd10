/*
 * Plays a practice run through the real menu and scenes and checks whether a boss is announced.
 * The tests hold the PracticeStart object themselves and call afterFrame at each point where it
 * should notice a change of scene. The field's spawn flag and kill count, along with the logged
 * practice_boss events, show the result.
 */
#include <gtest/gtest.h>

#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/platform/Director.h"
#include "hosts/desktop/PracticeStart.h"
#include "tests/host/OverlayTestSupport.h"

namespace {

class PracticeStartTest : public OverlayTest {
protected:
    // The practice run, started from the main menu.
    GameFieldBaseScene* startPractice(brinefall::PracticeStart& practice) {
        openMainMenu();
        practice.afterFrame();
        GameFieldBaseScene* run = GameFieldBaseScene::shared();
        EXPECT_NE(run, nullptr);
        return run;
    }
    // Spawning must be off with no boss killed yet, so a field that stopped spawning after a kill
    // does not pass.
    static bool bossAnnounced(GameFieldBaseScene* run) {
        return !run->getField()->getIsEnemySpawn() && run->getField()->getBossesKilledCount() == 0;
    }
};

TEST_F(PracticeStartTest, TheBossWarningIsNotUnderTheTutorial) {
    brinefall::PracticeStart practice(2);
    GameFieldBaseScene* run = startPractice(practice);
    EXPECT_EQ(run->tutorialSprite, nullptr);
    EXPECT_TRUE(bossAnnounced(run));
}

// Restarting the practice run, from the game-over screen or the pause overlay, brings the
// same boss again.
TEST_F(PracticeStartTest, ARestartFightsTheSameBossAgain) {
    brinefall::PracticeStart practice(3);
    GameFieldBaseScene* run = startPractice(practice);
    run->gameOverCallBack(true);
    QX::GameCenter::doneRateAction();
    practice.afterFrame();
    run->gameRestart();
    EXPECT_FALSE(bossAnnounced(run)) << "the field's own restart spawns as in any run";
    practice.afterFrame();
    EXPECT_TRUE(bossAnnounced(run));

    run->pauseMenuAction(nullptr);
    run->gameRestart();
    run->removePauseMenu();
    practice.afterFrame();
    EXPECT_TRUE(bossAnnounced(run));
    // One event for each fight set up: the first start and the two restarts, all with the kind
    // given to the constructor.
    EXPECT_EQ(eventsNamed("practice_boss"), (std::vector<std::string>(3, "practice_boss kind=3")));
}

TEST_F(PracticeStartTest, ARunAfterPracticeIsANormalOne) {
    brinefall::PracticeStart practice(1);
    startPractice(practice);
    engine::Director::shared().popScene();
    step();
    // This call falls between the two runs, after the practice scene is popped and before the next
    // run exists.
    practice.afterFrame();
    GameFieldBaseScene* next = startRun();
    practice.afterFrame();
    EXPECT_TRUE(next->getField()->getIsEnemySpawn());
    EXPECT_EQ(eventsNamed("practice_boss").size(), 1u);
}

}  // namespace
