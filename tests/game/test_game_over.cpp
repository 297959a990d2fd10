/*
 * Puts up the game over screen, tells it the figures of a run and checks what it shows, what it
 * asks of the host and when its buttons work. Requests to the host are collected in hostCalls,
 * messages in log and printed text in a StdoutCapture, so a test clears or opens these just before
 * the step it watches. Two callbacks come back from the host: the end of the rating step, which
 * frees the buttons, and an achievement alert, which lays a popup over them. The later tests deal
 * with the order of these two and with callbacks that arrive after the screen was left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/services/Achievements.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/MenuTestSupport.h"

using A = Achievements;
using engine::Director;
using engine::Vec2;

namespace {

// The recorded text of the first check. The calls are compared as whole strings, so the order of
// the identifiers counts as well as their presence.
const std::string kBossCheck =
    "callThroughToCheckAchievements ids=BRNFL-ACH-BOSS0001,"
    "BRNFL-ACH-BOSS0002,BRNFL-ACH-BOSS0003,BRNFL-ACH-BOSS0004";
// The second check repeats the four boss identifiers and goes on with ten more, so the two lists
// share their beginning.
const std::string kAllCheck = kBossCheck +
                              ",BRNFL-ACH-FOURBOSS,BRNFL-ACH-DIST0250,BRNFL-ACH-DIST0500,"
                              "BRNFL-ACH-DIST1000,BRNFL-ACH-DIST2000,BRNFL-ACH-COIN0250,"
                              "BRNFL-ACH-BOSS3RUN,BRNFL-ACH-KILL0050,BRNFL-ACH-KILL0100,"
                              "BRNFL-ACH-ALLCHARS";

// Base for the screen's tests, with the host marked ready and one scene at the bottom of the
// stack. With a screen pushed on top the scene count is 2, and it falls to 1 when that screen is
// left.
class GameOverTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        QX::GameCenter::shared()->jvmReady = true;
        Director::shared().runWithScene(engine::Scene::create());  // the scene a run came from
    }

    // The screen as the play scene puts it up: over what was running, then told the run.
    GameOverScene* gameOver(int distance = 0) {
        engine::Scene* scene = GameOverScene::scene();
        Director::shared().pushScene(scene);
        // The screen is the first child of the scene made for it; the unchecked cast depends on
        // that.
        auto* screen = static_cast<GameOverScene*>(scene->getChildren().front());
        screen->setDistanceAndAchievements(distance, false, false, false, false, 0, 0, 0);
        return screen;
    }

    // Buttons are addressed by their order in the menu. An index past the end throws from at()
    // instead of reading a wrong button.
    static engine::MenuItem* item(engine::Menu* menu, std::size_t index) {
        return static_cast<engine::MenuItem*>(menu->getChildren().at(index));
    }
};

TEST_F(GameOverTest, HostHearsRatingScoreSubmissionsAndBothChecksInOrder) {
    struct Case {
        const char* what;
        bool jvmReady;
        Achievements::RunFigures run;
        bool submits;
        std::vector<std::string> calls;
    };
    // The first run stays one below the coin and kill marks (249 of 250, 49 of 50), and its score
    // of 0 is still sent. The last run reaches 2000 and so earns all four distances at once. Its
    // bosses 0, 2 and 3 count from zero while the identifiers count from one, giving BOSS0001,
    // BOSS0003 and BOSS0004. Three bosses in one run add BOSS3RUN, but without the fourth there is
    // no FOURBOSS.
    const Case cases[] = {
        {"nothing earned still asks both checks",
         true,
         runFigures(0, 249, 49),
         false,
         {"rateApp", "submitScore score=0", kBossCheck, kAllCheck}},
        {"no score without the host's machine",
         false,
         runFigures(300),
         true,
         {"rateApp", "callThroughToSubmitAchievements ids=BRNFL-ACH-DIST0250", kBossCheck,
          kAllCheck}},
        {"one submission for the whole run",
         true,
         runFigures(2000, 250, 100, {0, 2, 3}),
         true,
         {"rateApp", "submitScore score=2000",
          "callThroughToSubmitAchievements ids=BRNFL-ACH-DIST0250,BRNFL-ACH-DIST0500,"
          "BRNFL-ACH-DIST1000,BRNFL-ACH-DIST2000,BRNFL-ACH-BOSS0001,BRNFL-ACH-BOSS0003,"
          "BRNFL-ACH-BOSS0004,BRNFL-ACH-COIN0250,BRNFL-ACH-BOSS3RUN,BRNFL-ACH-KILL0050,"
          "BRNFL-ACH-KILL0100",
          kBossCheck, kAllCheck}},
    };
    for (const Case& c : cases) {
        // Both records are emptied before the scene is made, so that the comparison below covers
        // this case alone.
        hostCalls.clear();
        log.lines.clear();
        QX::GameCenter::shared()->jvmReady = c.jvmReady;
        // The scene is not pushed: the requests to the host depend on the figures being handed
        // over, not on the screen being displayed.
        engine::Scene* scene = GameOverScene::scene();
        const Achievements::RunFigures& r = c.run;
        static_cast<GameOverScene*>(scene->getChildren().front())
            ->setDistanceAndAchievements(r.distance, r.bossKilled[0], r.bossKilled[1],
                                         r.bossKilled[2], r.bossKilled[3], r.coins, r.kills,
                                         r.bossesKilled);
        EXPECT_EQ(hostCalls, c.calls) << c.what;
        // The message appears just when there is something to submit, even if the host is not
        // ready and the score was left out.
        EXPECT_EQ(log.contains("GameOverScene submitting achievements"), c.submits) << c.what;
    }
}

TEST_F(GameOverTest, DimsTheFieldAndShowsTheDistanceInTheDensitysFont) {
    struct Case {
        float width, height;
        const char* font;
    };
    // Turning the small screen upright keeps the plain font; the larger pixel size selects the -hd
    // one.
    const Case cases[] = {
        {480, 320, "Font/font_audiomat.fnt"},
        {320, 480, "Font/font_audiomat.fnt"},
        {1280, 720, "Font/font_audiomat-hd.fnt"},
    };
    for (const Case& c : cases) {
        useScreen(c.width, c.height);
        GameOverScene* screen = gameOver(0);
        const engine::Size size = Director::shared().visibleSize();
        auto* veil = dynamic_cast<engine::LayerColor*>(screen->getChildren().front());
        ASSERT_NE(veil, nullptr);
        EXPECT_EQ(veil->getColor(), engine::Color3B(0, 0, 0));
        // 200 of 255 is about 78 percent, so the field stays faintly visible under the black.
        EXPECT_EQ(veil->getOpacity(), 200);
        ASSERT_NE(screen->distanceLabel, nullptr);
        EXPECT_EQ(screen->distanceLabel->getString(), "0");
        EXPECT_EQ(screen->distanceLabel->getFont(), engine::BMFont::fontForFile(c.font)) << c.font;
        EXPECT_EQ(screen->distanceLabel->getPosition(), Vec2(size.width / 2, size.height / 2 - 40));
        // Takes this screen off again, so that the next size starts over the bottom scene alone.
        Director::shared().popScene();
    }
}

TEST_F(GameOverTest, ButtonsWaitForTheEndOfTheRatingStep) {
    GameOverScene* screen = gameOver(120);
    // One capture spans all three taps. The final text is just "\nBACK", which also shows that the
    // two early taps printed nothing.
    StdoutCapture out;
    engine::MenuItem* back = item(screen->gameMenu, 0);
    engine::MenuItem* restart = item(screen->gameMenu, 1);
    tapNode(back);
    tapNode(restart);
    EXPECT_EQ(Director::shared().sceneCount(), 2u);
    EXPECT_EQ(out.text(), "");

    QX::GameCenter::doneRateAction();  // the host's callback
    EXPECT_TRUE(screen->isRateDone);
    tapNode(back);
    EXPECT_EQ(out.text(), "\nBACK");
    EXPECT_EQ(Director::shared().sceneCount(), 1u) << "back pops the play scene";
}

TEST_F(GameOverTest, RestartHandsTheRunBackToThePlaySceneOnceRatingEnded) {
    Director::shared().pushScene(GameFieldBaseScene::scene());
    GameFieldBaseScene* run = GameFieldBaseScene::shared();
    // Here the screen becomes a tagged child of the play scene instead of a scene of its own on
    // the stack. Restarting can therefore remove it and leave the play scene where it was, with
    // the count still at 2.
    run->gameOverCallBack(true);
    auto* screen = static_cast<GameOverScene*>(
        run->getChildByTag(GameFieldBaseScene::kGameOverTag)->getChildren().front());
    ASSERT_EQ(screen->gameFieldBaseScene, run);
    engine::MenuItem* restart = item(screen->gameMenu, 1);

    tapNode(restart);
    ASSERT_NE(run->getChildByTag(GameFieldBaseScene::kGameOverTag), nullptr) << "still rating";
    QX::GameCenter::doneRateAction();
    tapNode(restart);
    EXPECT_EQ(run->getChildByTag(GameFieldBaseScene::kGameOverTag), nullptr);
    EXPECT_EQ(Director::shared().sceneCount(), 2u) << "the run goes on in place";
}

TEST_F(GameOverTest, DestroyedScreenNoLongerReceivesCallbacks) {
    gameOver(0);
    // Hands the screen to the service as the receiver of its answers, so the service knows about
    // an object that is about to be destroyed.
    QX::GameCenter::shared()->callThroughToSubmitAchievements(
        {A::ACH_DISTANCE_250}, static_cast<GameOverScene*>(topLayer()));
    Director::shared().popScene();
    // Popping alone does not destroy the screen; it goes when the frame ends.
    step();  // the pool lets the screen go
    log.lines.clear();
    QX::GameCenter::doneRateAction();
    EXPECT_TRUE(log.contains("no game over RATE scene to use"));
}

// Back pops the play scene and restart removes the screen; either way the screen lives on
// until the frame ends, but a host callback in that frame must no longer reach it.
TEST_F(GameOverTest, LeftScreenIsForgottenInTheFrameItWasLeft) {
    for (std::size_t button : {std::size_t{0}, std::size_t{1}}) {  // back, restart
        Director::shared().pushScene(GameFieldBaseScene::scene());
        GameFieldBaseScene* run = GameFieldBaseScene::shared();
        run->gameOverCallBack(true);
        auto* screen = static_cast<GameOverScene*>(
            run->getChildByTag(GameFieldBaseScene::kGameOverTag)->getChildren().front());
        QX::GameCenter::shared()->callThroughToSubmitAchievements({A::ACH_DISTANCE_250}, screen);
        // The buttons ignore taps until the rating step is over, so this first call is needed for
        // the tap to have any effect.
        QX::GameCenter::doneRateAction();
        tapNode(item(screen->gameMenu, button));
        log.lines.clear();
        // The second call is the probe. It comes before step(), while the screen object still
        // exists, so the messages show that it was forgotten on leaving and not on destruction.
        QX::GameCenter::doneRateAction();
        // No identifier: a screen still reachable would say so instead.
        QX::GameCenter::showAchievementPopup(nullptr);
        EXPECT_TRUE(log.contains("no game over RATE scene to use")) << button;
        EXPECT_TRUE(log.contains("no game over scene to use")) << button;
        EXPECT_EQ(log.lines.size(), 2u) << button;
        // Back has already popped the play scene, but restart leaves it on the stack, where it
        // would remain under the next round.
        if (button == 1) Director::shared().popScene();  // the restarted run
        step();
    }
}

// Starts every popup test with a screen already up and its rating step still open, so the game
// buttons are disabled from the outset.
class GameOverPopupTest : public GameOverTest {
protected:
    void SetUp() override {
        GameOverTest::SetUp();
        screen = gameOver(0);
    }

    // Checks the whole popup at once. Picture, base and label sit 20 points above their fractions
    // of the height, while the buttons hang at fixed distances below the middle. On a screen 320
    // points high the label is at 0.54 * 320 + 20 = 192.8 and the first button at 70.
    void expectPopupShown(const std::string& name) {
        // Guards the pointers used below. It ends this helper only, and the calling test goes on.
        ASSERT_TRUE(screen->isShowingAchievement);
        const engine::Size size = Director::shared().visibleSize();
        const float w = size.width, h = size.height;
        EXPECT_EQ(screen->achievementLabel->getString(), name);
        EXPECT_EQ(screen->achievementLabel->getScaleY(), 1.4f);
        EXPECT_EQ(screen->achievementLabel->getPosition(), Vec2(w / 2, 0.54f * h + 20));
        EXPECT_EQ(screen->achievementBase->getPosition(), Vec2(w / 2, h / 2 + 20));
        EXPECT_EQ(screen->achievementImage->getPosition(), Vec2(w / 2, 0.69f * h + 20));
        const float buttonY[] = {h / 2 - 90, h / 2 - 35, h / 2 - 65};  // ok, go, don't
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(item(screen->achievementMenu, i)->getPosition(), Vec2(w / 2, buttonY[i]));
        }
        const engine::Node* popup[] = {screen->achievementMenu, screen->achievementImage,
                                       screen->achievementBase, screen->achievementLabel};
        for (const engine::Node* node : popup) {
            EXPECT_TRUE(node->isVisible());
        }
        EXPECT_FALSE(screen->gameMenu->isEnabled());
    }

    GameOverScene* screen = nullptr;
};

TEST_F(GameOverPopupTest, ShowsTheNameInCapitalsAndIgnoresASecondRequest) {
    screen->gameCenterAlertCallback(A::ACH_DISTANCE_250);
    expectPopupShown("SEA LEGS");
    // Comparing the node itself shows that the second request did not even rebuild the label with
    // the same text.
    engine::Node* firstLabel = screen->achievementLabel;

    screen->gameCenterAlertCallback(A::ACH_KILLS_50);
    EXPECT_EQ(screen->achievementLabel, firstLabel);
    EXPECT_EQ(screen->achievementLabel->getString(), "SEA LEGS");
}

// The accented letters are two bytes each in UTF-8. Capitalising has to leave bytes above the
// ASCII range alone, or it could break such a letter; the plain letters around them and the x
// after the digit still change.
TEST_F(GameOverPopupTest, OnlyAsciiLettersAreCapitalised) {
    overrideConfig("GameInfo.plist",
                   {{"<string>Sea Legs</string>", "<string>Sea L\xc3\xa9gs \xc3\xa0 3x</string>"}});
    screen->gameCenterAlertCallback(A::ACH_DISTANCE_250);
    expectPopupShown("SEA L\xc3\xa9GS \xc3\xa0 3X");
}

TEST_F(GameOverPopupTest, EachButtonClosesThePopupThenDoesItsPart) {
    struct Case {
        std::size_t button;
        const char* printed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, "\nGC BACK", {}},
        {1, "\nGC GO", {"playerLogin"}},
        {2, "\nGC DONT", {"callThroughToDisableAchievementsPopups"}},
    };
    // All rounds use the same screen, so each one after the first also shows that a closed popup
    // can open again.
    for (const Case& c : cases) {
        screen->gameCenterAlertCallback(A::ACH_BOSS_1);
        expectPopupShown("GALLEON SUNK");
        // Fetched before the tap, so that the later check looks at the very label that was on
        // display.
        engine::Node* shownLabel = screen->achievementLabel;
        StdoutCapture out;
        hostCalls.clear();
        tapNode(item(screen->achievementMenu, c.button));
        EXPECT_EQ(out.text(), c.printed);
        EXPECT_EQ(hostCalls, c.calls);
        EXPECT_FALSE(screen->isShowingAchievement);
        EXPECT_FALSE(screen->achievementMenu->isVisible());
        EXPECT_FALSE(screen->achievementMenu->isEnabled());
        EXPECT_FALSE(shownLabel->isVisible());
        EXPECT_FALSE(screen->achievementBase->isVisible());
        EXPECT_FALSE(screen->achievementImage->isVisible());
        EXPECT_FALSE(screen->gameMenu->isEnabled()) << "the rating step is not over yet";
    }
    screen->gameCenterAlertCallback(A::ACH_BOSS_2);
    expectPopupShown("SERPENT SLAIN");
}

// The popup is modal: the end of the rating step under it does not give the buttons back
// before the popup is closed, in either order of the two callbacks.
TEST_F(GameOverPopupTest, ButtonsComeBackOnlyWhenThePopupClosesAfterTheRatingStep) {
    // The game buttons need both conditions: rating done and no popup. The second round pushes a
    // fresh screen, because on the first one the rating step is already over.
    for (bool ratingFirst : {true, false}) {
        GameOverScene* shown = ratingFirst ? screen : gameOver(0);
        if (ratingFirst) shown->gameCenterRateDoneCallback();
        shown->gameCenterAlertCallback(A::ACH_COINS_250);
        if (!ratingFirst) shown->gameCenterRateDoneCallback();
        EXPECT_TRUE(shown->isRateDone) << ratingFirst;
        EXPECT_FALSE(shown->gameMenu->isEnabled())
            << "under the popup; rating first " << ratingFirst;
        shown->gameCenterBackTappedCallback(nullptr);
        EXPECT_TRUE(shown->gameMenu->isEnabled()) << "popup closed; rating first " << ratingFirst;
    }
}

TEST_F(GameOverPopupTest, UnknownAchievementShowsNothingAndIsLogged) {
    // Renaming the key leaves the first boss with an entry that has no Image. The loop thus covers
    // an identifier that is not listed and one whose entry is incomplete.
    overrideConfig("GameInfo.plist", {{"<key>Image</key>\n\t\t\t<string>ach_boss_galleon.png",
                                       "<key>Picture</key>\n\t\t\t<string>ach_boss_galleon.png"}});
    for (const char* id : {"BRNFL-ACH-NOSUCH00", A::ACH_BOSS_1}) {
        log.lines.clear();
        screen->gameCenterAlertCallback(id);
        EXPECT_FALSE(screen->isShowingAchievement) << id;
        // No part of the popup may be built before the lookup has succeeded.
        EXPECT_EQ(screen->achievementMenu, nullptr) << id;
        EXPECT_TRUE(log.has({"Achievements_android", id})) << id;
    }
    // A refused alert must not leave the screen believing that a popup is open, or this valid one
    // would be ignored.
    screen->gameCenterAlertCallback(A::ACH_BOSS_2);
    expectPopupShown("SERPENT SLAIN");
}

}  // namespace
