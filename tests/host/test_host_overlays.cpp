/*
 * Checks the quit dialog, the sound note and the controls hint over real screens, and how keys,
 * touches and hovering share the focus. Each test opens the main menu or starts a run, feeds input
 * a frame at a time, then reads the state of the overlays, the key dispatcher and the scene stack.
 * Steps build on each other, since a key acts on whatever the one before it left open or focused.
 * An ASSERT_TRUE around input also proves that the input did not quit the game.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/screens/GameOverScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "hosts/overlays/ControlsHint.h"
#include "hosts/overlays/HostOverlays.h"
#include "hosts/overlays/ModalOverlay.h"
#include "hosts/overlays/OverlayNote.h"
#include "hosts/overlays/QuitDialog.h"
#include "tests/host/OverlayTestSupport.h"

namespace {

using brinefall::HostEvent;
using brinefall::HostOverlays;
using engine::Director;

HostOverlays& overlays() { return HostOverlays::shared(); }

// The dialog's buttons in the order they were added: stay, then quit.
std::vector<engine::MenuItem*> dialogButtons() {
    // Needs an open dialog, as modal() is null without one. Only menus directly under it are
    // searched, and their children are taken to be menu items without a check. The pointers belong
    // to the dialog now open, so fetch them again after it has been reopened.
    std::vector<engine::MenuItem*> buttons;
    for (engine::Node* layer : overlays().modal()->getChildren())
        if (auto* menu = dynamic_cast<engine::Menu*>(layer))
            for (engine::Node* child : menu->getChildren())
                buttons.push_back(static_cast<engine::MenuItem*>(child));
    return buttons;
}

using QuitDialogTest = OverlayTest;

TEST_F(QuitDialogTest, BackOnTheMainMenuAsksWithTheFocusOnStay) {
    openMainMenu();
    ASSERT_TRUE(pressKey("back"));
    auto* dialog = dynamic_cast<brinefall::QuitDialog*>(overlays().modal());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), Director::shared().getRunningScene());
    EXPECT_EQ(texts(dialog), (std::vector<std::string>{"STAY", "QUIT", "QUIT BRINEFALL?"}));
    ASSERT_EQ(dialogButtons().size(), 2u);
    // With the focus on stay, an Enter pressed in haste cannot quit.
    EXPECT_EQ(dialog->focusedButton(), dialogButtons()[0]);

    // Back again, or Enter at once, stays; the menu under the dialog heard none of it.
    ASSERT_TRUE(pressKey("back"));
    EXPECT_EQ(overlays().modal(), nullptr);
    ASSERT_TRUE(pressKey("back"));
    ASSERT_TRUE(pressKey("return"));
    EXPECT_EQ(overlays().modal(), nullptr);
    // A closed dialog alone does not tell staying from quitting, so the choice is checked too. One
    // scene with the main menu on top shows that the Enter did not also press a button of the menu
    // below.
    EXPECT_FALSE(overlays().quitChosen());
    EXPECT_EQ(Director::shared().sceneCount(), 1u);
    EXPECT_TRUE(dynamic_cast<MainMenu*>(topLayer()));
}

TEST_F(QuitDialogTest, QuitEndsTheInputLikeClosingTheWindow) {
    // Three ways from a freshly opened dialog to its second button: the right arrow and Enter, a
    // tap, and hovering followed by Enter. The buttons are looked up inside the lambdas because
    // the dialog does not exist yet when this table is built.
    const struct {
        const char* how;
        std::function<bool()> choose;
    } cases[] = {
        {"keys", [this] { return pressKey("right") && pressKey("return"); }},
        {"tap", [this] { return tapOn(dialogButtons()[1]); }},
        {"hover", [this] { return frame({hoverOn(dialogButtons()[1])}) && pressKey("return"); }},
    };
    for (const auto& c : cases) {
        openMainMenu();
        ASSERT_TRUE(pressKey("back"));
        EXPECT_FALSE(c.choose()) << c.how << ": the input goes on after quit";
        EXPECT_TRUE(overlays().quitChosen()) << c.how;
        // Drops this case's dialog and its choice, so the next case has to reach quit by its own
        // input.
        overlays().reset();
    }
}

TEST_F(QuitDialogTest, TouchesAndKeysElsewhereDoNotReachTheMenuUnderIt) {
    openMainMenu();
    ASSERT_TRUE(pressKey("back"));
    // An unchanged count after the tap and the key means that neither made the game call its host.
    const std::size_t callsBefore = hostCalls.size();
    ASSERT_TRUE(tapAt(engine::Vec2(5, 5)));
    ASSERT_TRUE(pressKey("up"));
    // A tap outside the buttons must not close the dialog either.
    EXPECT_NE(overlays().modal(), nullptr);
    EXPECT_EQ(hostCalls.size(), callsBefore);
    EXPECT_EQ(Director::shared().sceneCount(), 1u);
}

// What was held before the dialog came is let go on the screen that saw it pressed.
TEST_F(QuitDialogTest, KeysAndTouchesHeldBeforeItEndWhereTheyBegan) {
    using Kind = HostEvent::Kind;
    openMainMenu();
    // The press and the release are built apart because pressKey would send both, and the arrow
    // has to be still down when the dialog opens.
    HostEvent down = HostEvent::plain(Kind::KeyDown);
    down.key = "down";
    HostEvent up = HostEvent::plain(Kind::KeyUp);
    up.key = "down";
    ASSERT_TRUE(frame({down}));
    engine::MenuItem* first = Director::shared().keyDispatcher().focusedItem();
    ASSERT_NE(first, nullptr);
    // Touch 4 stays down too, from here until the dialog is already open.
    ASSERT_TRUE(frame({HostEvent::touch(Kind::TouchDown, 4, 10, 10)}));
    ASSERT_TRUE(pressKey("back"));
    // Both releases arrive while the dialog is up. They must still reach the dispatchers that saw
    // the presses, or the arrow and the touch would count as held for good.
    ASSERT_TRUE(frame({up, HostEvent::touch(Kind::TouchUp, 4, 10, 10)}));
    ASSERT_TRUE(pressKey("back"));
    ASSERT_EQ(overlays().modal(), nullptr);
    // The same arrow moves the focus off the first item only if its release was heard; a key still
    // counted as held would leave it there.
    ASSERT_TRUE(frame({down}));
    EXPECT_NE(Director::shared().keyDispatcher().focusedItem(), first)
        << "the arrow still counted as held";
    // Checked before the new touch as well, so that a match afterwards can only come from that
    // touch.
    EXPECT_FALSE(log.contains("touch 4 began again"));
    ASSERT_TRUE(frame({HostEvent::touch(Kind::TouchDown, 4, 10, 10)}));
    EXPECT_FALSE(log.contains("touch 4 began again")) << "the touch never ended";
}

TEST_F(QuitDialogTest, BackInARunPausesAndAsksNothing) {
    startRun();
    ASSERT_TRUE(pressKey("back"));
    EXPECT_EQ(overlays().modal(), nullptr);
    // The run handles back itself by pausing, so the dialog belongs to the main menu and not to
    // play.
    EXPECT_TRUE(play->paused);
}

TEST_F(OverlayTest, SoundKeysShowANoteThatFadesAway) {
    openMainMenu();
    // The order matters, as each key starts from the level the last one left: the second m undoes
    // the first, and equals restores the step that minus took from the music.
    const struct {
        const char* key;
        const char* note;
    } cases[] = {{"m", "Muted"},
                 {"m", "Sound on"},
                 {"minus", "Music 90 %"},
                 {"equals", "Music 100 %"},
                 {"leftbracket", "Effects 90 %"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pressKey(c.key));
        ASSERT_NE(overlays().note(), nullptr);
        EXPECT_EQ(overlays().note()->text(), c.note) << c.key;
        EXPECT_TRUE(overlays().note()->isShowing());
    }
    // The note's whole life in frames at 60 a second, with two to spare for the fraction lost in
    // the cast and for rounding in the summed frame times. If standing and fading took 2.5 seconds
    // together, this would be 152 frames.
    const int frames = static_cast<int>(
        (brinefall::OverlayNote::kStandSeconds + brinefall::OverlayNote::kFadeSeconds) * 60 + 2);
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(frame());
    // The note object outlives its fade and is only hidden, so it can still be asked here.
    EXPECT_FALSE(overlays().note()->isShowing());
    EXPECT_FALSE(overlays().note()->isVisible());
}

// The note's strip, in points from the bottom of the visible area: its first child.
engine::Rect noteStrip() {
    // The position is used as the strip's lower left corner without conversion to world space.
    // That holds while the note itself sits at the origin and the strip is anchored at that
    // corner.
    const engine::Node* strip = overlays().note()->getChildren().front();
    return engine::Rect(strip->getPosition().x, strip->getPosition().y,
                        strip->getContentSize().width, strip->getContentSize().height);
}

// The top is the game-over screen's (its achievement popup); the bottom is the sea's, shared
// with the controls hint only while a run is paused or shows its tutorial.
TEST_F(OverlayTest, TheNoteStandsAtTheBottomAboveTheControlsHint) {
    openMainMenu();
    ASSERT_TRUE(pressKey("m"));
    const float visibleHeight = Director::shared().visibleSize().height;
    EXPECT_LT(noteStrip().maxY(), visibleHeight / 4) << "at the main menu";
    EXPECT_GE(noteStrip().minY(), 0.0f);

    startRun();
    ASSERT_TRUE(pressKey("p"));
    ASSERT_TRUE(overlays().controlsHint()->isVisible());
    // The hint is already up when the note is shown again, so the note has to clear its strip. The
    // upper limit is therefore looser than at the menu: a third of the height instead of a
    // quarter.
    ASSERT_TRUE(pressKey("m"));
    EXPECT_GE(noteStrip().minY(), brinefall::ControlsHint::kStripHeight) << "paused";
    EXPECT_LT(noteStrip().maxY(), visibleHeight / 3);
}

TEST_F(OverlayTest, ControlsShowBesideTheTutorialAndWhilePaused) {
    startRun();
    ASSERT_TRUE(frame());
    ASSERT_NE(overlays().controlsHint(), nullptr);
    EXPECT_TRUE(overlays().controlsHint()->isVisible()) << "with the tutorial";
    while (play->tutorialSprite) ASSERT_TRUE(frame());
    // One more frame, so that the overlays have certainly run with the tutorial gone.
    ASSERT_TRUE(frame());
    EXPECT_FALSE(overlays().controlsHint()->isVisible()) << "in play";
    ASSERT_TRUE(pressKey("p"));
    EXPECT_TRUE(overlays().controlsHint()->isVisible()) << "paused";
    ASSERT_TRUE(pressKey("p"));
    EXPECT_FALSE(overlays().controlsHint()->isVisible()) << "resumed";

    overlays().setControlsHintWanted(false);  // a computer with a touch screen
    // The same pause showed the hint a moment ago, so only the changed wish can keep it hidden
    // now. Set-up turns the wish on again for the next test.
    ASSERT_TRUE(pressKey("p"));
    EXPECT_FALSE(overlays().controlsHint()->isVisible());
}

TEST_F(OverlayTest, OverlaysFollowTheRunningScene) {
    openMainMenu();
    ASSERT_TRUE(pressKey("m"));
    ASSERT_TRUE(pressKey("back"));
    // Pushed while both the note and the dialog are open on the menu's scene, so both have to move
    // to the new one.
    Director::shared().pushScene(engine::Scene::create());
    ASSERT_TRUE(frame());
    engine::Scene* running = Director::shared().getRunningScene();
    EXPECT_EQ(overlays().modal()->getParent(), running);
    EXPECT_EQ(overlays().note()->getParent(), running);
}

// Enter, Enter goes on playing: the focus starts on continue and on restart.
TEST_F(OverlayTest, TheFocusStartsOnWhatGoesOnPlaying) {
    startRun();
    ASSERT_TRUE(pressKey("p"));
    // The first Enter only places the focus; the second presses the focused button.
    ASSERT_TRUE(pressKey("return"));
    EXPECT_EQ(Director::shared().keyDispatcher().focusedItem(), pauseOverlayButtons()[2]);
    ASSERT_TRUE(pressKey("return"));
    EXPECT_FALSE(play->paused);
    EXPECT_EQ(Director::shared().sceneCount(), 2u) << "still in the run";

    play->gameOverCallBack(true);
    // The game-over buttons wait for the host to finish its rating step, so that is reported
    // before any key is sent.
    QX::GameCenter::doneRateAction();
    auto* screen = static_cast<GameOverScene*>(
        play->getChildByTag(GameFieldBaseScene::kGameOverTag)->getChildren().front());
    ASSERT_TRUE(pressKey("return"));
    EXPECT_EQ(Director::shared().keyDispatcher().focusedItem(),
              screen->gameMenu->getChildren().at(1));
    ASSERT_TRUE(pressKey("return"));
    EXPECT_FALSE(play->gameOver) << "restarted";
    EXPECT_EQ(Director::shared().sceneCount(), 2u);
}

TEST_F(OverlayTest, AHoveredButtonTakesTheKeyboardFocus) {
    startRun();
    ASSERT_TRUE(pressKey("p"));
    // Enter would have put the focus on the button at index 2, so finding it on index 0 shows that
    // hovering placed it.
    engine::MenuItem* back = pauseOverlayButtons()[0];
    ASSERT_TRUE(frame({hoverOn(back)}));
    EXPECT_EQ(Director::shared().keyDispatcher().focusedItem(), back);
    // Off every button the focus stays where it was.
    ASSERT_TRUE(frame({HostEvent::touch(HostEvent::Kind::Hover, 0, 1, 1)}));
    EXPECT_EQ(Director::shared().keyDispatcher().focusedItem(), back);
}

}  // namespace
