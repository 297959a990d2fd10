/*
 * Drives the character selection screen, mostly by tapping its menu items, and checks what the
 * player sees, what is saved and what reaches the host. Each test starts from the same progress:
 * character 0 unlocked, the others locked, no coins. A test adjusts that progress first, opens the
 * screen above an empty scene, and then browses, buys, continues or goes back. Progress and game
 * controller are shared objects, so results are read there as well as from the labels and buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/actors/Player.h"
#include "Classes/config/GameController.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/services/QXGameCenter.h"
#include "Classes/services/QXSettingsController.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/game/MenuTestSupport.h"

using engine::Director;
using engine::Vec2;

namespace {

// The test of the last unlock compares the whole list of host calls with this one entry, so a
// second submission would fail it too.
const std::string kAllCharacters = "callThroughToSubmitAchievements ids=BRNFL-ACH-ALLCHARS";

class CharacterMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        progress = QXSettingsController::shared();
        // The settings object is shared and outlives a single test, so an unlock or a balance left
        // by an earlier one has to be wiped here.
        std::fill(std::begin(progress->playerUnlocked), std::end(progress->playerUnlocked), 0);
        progress->playerUnlocked[0] = 1;
        progress->coins = 0;
    }

    // Pushed over the screen that opened it, as the main menu does.
    CharacterMenu* openSelection() {
        // The empty scene gives Back something to return to. The returned pointer comes from the
        // top layer by an unchecked cast, so it is right only just after the push.
        Director::shared().runWithScene(engine::Scene::create());
        Director::shared().pushScene(CharacterMenu::scene());
        return static_cast<CharacterMenu*>(topLayer());
    }

    // Finds an item by its tag inside the menu node. The dynamic cast gives null when the tagged
    // child is not a menu item.
    static engine::MenuItem* button(CharacterMenu* screen, int tag) {
        return dynamic_cast<engine::MenuItem*>(
            screen->getChildByTag(CharacterMenu::kMenuTag)->getChildByTag(tag));
    }
    // Continue is found by its place, the first child of the menu, so a change in the order of the
    // menu's items breaks this helper.
    static engine::MenuItem* continueButton(CharacterMenu* screen) {
        return static_cast<engine::MenuItem*>(
            screen->getChildByTag(CharacterMenu::kMenuTag)->getChildren().front());
    }

    // Browses there with the right arrow, as the player would.
    void showCharacter(CharacterMenu* screen, int index) {
        // Counts steps from character 0, which must be the one on show: index 2 means two taps on
        // the right arrow.
        for (int step = 0; step < index; ++step) {
            tapNode(button(screen, CharacterMenu::kRightArrowTag));
        }
        // A failed assertion here leaves this helper only; the calling test still runs on.
        ASSERT_EQ(screen->currentCharacter, index);
    }

    QXSettingsController* progress = nullptr;
};

TEST_F(CharacterMenuTest, ArrowsFollowThePositionInTheRoster) {
    struct Case {
        int tagToTap;
        int shown;
        bool leftEnabled, rightEnabled;
    };
    // The rows form one walk through the roster, 0, 1, 2, 2, 1, 0, 0, and each starts where the
    // one before ended, so they cannot be reordered. A tag of 0 means no tap and checks the state
    // on opening.
    const Case cases[] = {
        {0, 0, false, true},
        {CharacterMenu::kRightArrowTag, 1, true, true},
        {CharacterMenu::kRightArrowTag, 2, true, false},
        {CharacterMenu::kRightArrowTag, 2, true, false},  // disabled: nothing happens
        {CharacterMenu::kLeftArrowTag, 1, true, true},
        {CharacterMenu::kLeftArrowTag, 0, false, true},
        {CharacterMenu::kLeftArrowTag, 0, false, true},
    };
    CharacterMenu* screen = openSelection();
    // The walk expects index 2 to be the right end, which holds just for a roster of three.
    ASSERT_EQ(screen->characterCount, 3);
    const engine::Size size = Director::shared().visibleSize();
    for (const Case& c : cases) {
        // Kept from before the tap, to tell afterwards whether the picture was replaced.
        engine::Sprite* oldDescription = screen->descSprite;
        if (c.tagToTap != 0) tapNode(button(screen, c.tagToTap));
        EXPECT_EQ(screen->currentCharacter, c.shown);
        EXPECT_EQ(GameController::sharedGameController()->selectedCharacter, c.shown);
        EXPECT_EQ(button(screen, CharacterMenu::kLeftArrowTag)->isEnabled(), c.leftEnabled);
        EXPECT_EQ(button(screen, CharacterMenu::kRightArrowTag)->isEnabled(), c.rightEnabled);
        // One preview and one description picture, the shown character's.
        EXPECT_EQ(std::count_if(screen->getChildren().begin(), screen->getChildren().end(),
                                [](engine::Node* n) { return dynamic_cast<Player*>(n); }),
                  1);
        // Without a tap, or with a tap on a disabled arrow, the same picture may stay. If it was
        // replaced, the old one must have left the screen, or two descriptions would overlap.
        if (screen->descSprite != oldDescription) {
            EXPECT_EQ(oldDescription->getParent(), nullptr);
        }
        EXPECT_EQ(screen->descSprite->getParent(), screen);
        EXPECT_EQ(screen->descSprite->getPosition(), Vec2(0.5f * size.width, 0.3f * size.height));
        EXPECT_EQ(screen->playerPreview->position, Vec2(0.5f * size.width, 0.7f * size.height));
    }
}

TEST_F(CharacterMenuTest, LockedCharacterShowsItsPriceAndTheUnlockButton) {
    struct Case {
        int index;
        bool unlocked;
        bool priced;
    };
    // SetUp unlocks character 0 and the call below unlocks 2, which leaves 1 as the single one
    // with a price to show.
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, true, false}};
    progress->unlockPlayer(2);
    CharacterMenu* screen = openSelection();
    for (const Case& c : cases) {
        screen->loadCharacter(c.index);
        EXPECT_EQ(screen->priceLabel->isVisible(), c.priced) << c.index;
        EXPECT_EQ(button(screen, CharacterMenu::kUnlockTag)->isVisible(), c.priced) << c.index;
        if (c.priced) {
            EXPECT_EQ(screen->priceLabel->getString(), "150");
        }
    }
}

TEST_F(CharacterMenuTest, UnlockSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int balance;
        bool unlocks;
        int balanceAfter;
    };
    // The price is 150: one coin less buys nothing, the exact amount leaves 0, and 500 leaves 350.
    const Case cases[] = {{149, false, 149}, {150, true, 0}, {500, true, 350}};
    for (const Case& c : cases) {
        // A row that bought character 1 leaves it unlocked, so the lock and the balance are set
        // again before the next screen opens.
        progress->playerUnlocked[1] = 0;
        progress->coins = c.balance;
        clearScenes();
        CharacterMenu* screen = openSelection();
        showCharacter(screen, 1);
        tapNode(button(screen, CharacterMenu::kUnlockTag));
        EXPECT_EQ(progress->isPlayerUnlocked(1), c.unlocks) << c.balance;
        EXPECT_EQ(progress->coins, c.balanceAfter);
        EXPECT_EQ(screen->coinLabel->getString(), std::to_string(c.balanceAfter));
        // Buying empties the price text but does not hide the label, which is why the visibility
        // check below expects true in both outcomes.
        EXPECT_EQ(screen->priceLabel->getString(), c.unlocks ? "" : "150");
        EXPECT_TRUE(screen->priceLabel->isVisible()) << "shown until the player browses away";
        EXPECT_EQ(button(screen, CharacterMenu::kUnlockTag)->isVisible(), !c.unlocks);
        // Character 2 stays locked in all rows, so buying character 1 must not submit the
        // achievement for the full roster.
        EXPECT_TRUE(hostCalls.empty()) << "the last character is still locked";
    }
    // The last row's screen is still on top, with character 1 bought. Going to character 0 and
    // back loads it again, and that reload hides the label.
    CharacterMenu* screen = static_cast<CharacterMenu*>(topLayer());
    tapNode(button(screen, CharacterMenu::kLeftArrowTag));
    tapNode(button(screen, CharacterMenu::kRightArrowTag));
    EXPECT_FALSE(screen->priceLabel->isVisible());
}

TEST_F(CharacterMenuTest, LastUnlockSubmitsAllCharactersWithNoPopupReceiver) {
    // With 0 and 1 unlocked, character 2 is the last one missing, and its purchase completes the
    // roster.
    progress->unlockPlayer(1);
    progress->coins = 400;
    CharacterMenu* screen = openSelection();
    showCharacter(screen, 2);
    tapNode(button(screen, CharacterMenu::kUnlockTag));
    EXPECT_EQ(hostCalls, std::vector<std::string>{kAllCharacters});
    // No game over scene exists while the selection screen is open, so the popup has nowhere to
    // appear. The call must return and leave a log line.
    QX::GameCenter::showAchievementPopup(nullptr);  // a popup for that submission
    EXPECT_TRUE(log.contains("no game over scene to use"));
}

TEST_F(CharacterMenuTest, ContinueStartsARunOnlyWithAnUnlockedCharacter) {
    struct Case {
        const char* what;
        int index;
        const char* secondPrice;
        bool starts;
    };
    // The third row separates price from ownership: a character that costs 0 still cannot start a
    // run until it is unlocked.
    const Case cases[] = {
        {"first character", 0, "150", true},
        {"locked character", 1, "150", false},
        {"free but never unlocked", 1, "0", false},
    };
    for (const Case& c : cases) {
        // The price is changed before the screen opens. For rows with 150 the replacement equals
        // the text it replaces.
        overrideConfig("GameInfo.plist", {{"<string>150</string>",
                                           std::string("<string>") + c.secondPrice + "</string>"}});
        clearScenes();
        // The first row starts the run music; if its calls were kept, the later rows would find
        // them and seem to have started a run.
        audio->clear();
        CharacterMenu* screen = openSelection();
        showCharacter(screen, c.index);
        tapNode(continueButton(screen));
        EXPECT_EQ(dynamic_cast<GameFieldBaseScene*>(topLayer()) != nullptr, c.starts) << c.what;
        // Looks for the run theme played as looping music, so a tap sound or a single playback
        // does not count.
        const bool runMusic = std::any_of(
            audio->calls().begin(), audio->calls().end(), [](const engine::AudioCall& call) {
                return call.kind == engine::AudioCall::Kind::PlayMusic && call.loop &&
                       call.path.find("Sounds/run_theme.ogg") != std::string::npos;
            });
        EXPECT_EQ(runMusic, c.starts) << c.what;
        if (!c.starts) {
            // When the run is refused, the screen is still there to inspect: a price of 150 is
            // shown, a price of 0 is hidden.
            EXPECT_EQ(screen->priceLabel->isVisible(), c.secondPrice[0] != '0') << c.what;
        }
    }
}

TEST_F(CharacterMenuTest, BackReturnsToTheScreenBelow) {
    openSelection();
    // Back is the second child of the menu, after Continue, and is also found by its place.
    tapNode(static_cast<CharacterMenu*>(topLayer())
                ->getChildByTag(CharacterMenu::kMenuTag)
                ->getChildren()
                .at(1));
    // Two scenes were on the stack, the empty one and the selection; one left means that Back
    // popped exactly one.
    EXPECT_EQ(Director::shared().sceneCount(), 1u);
}

}  // namespace
