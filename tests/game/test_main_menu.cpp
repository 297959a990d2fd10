/*
 * Builds the main menu under different settings and checks its buttons, music, background and
 * requests to the host. Settings are changed by replacing text in GameInfo.plist before a menu is
 * made, since the menu takes its form while it is created. Taps go through the real buttons where
 * these exist; the service callbacks are called directly. Results are read from the recorded audio
 * and host calls and from the scene on top of the stack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/config/GameController.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/MenuTestSupport.h"

using engine::AudioCall;
using engine::Director;
using engine::Vec2;

namespace {

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending. Paths are compared by their ending so that the location of the asset root does not
// matter.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class MainMenuTest : public MenuTest {
protected:
    // Makes the menu the running scene, which the tap tests need; tests that only inspect a menu
    // use MainMenu::create() instead.
    MainMenu* openMenu() {
        Director::shared().runWithScene(MainMenu::scene());
        return static_cast<MainMenu*>(topLayer());
    }

    // Returns the first child that is a Menu, or null if there is none.
    static engine::Menu* buttons(MainMenu* menu) {
        for (engine::Node* child : menu->getChildren()) {
            if (auto* found = dynamic_cast<engine::Menu*>(child)) return found;
        }
        return nullptr;
    }

    // The last music that was started, as its path under the asset root.
    std::string lastMusic() const {
        // Later starts overwrite earlier ones. With no music started the path stays empty and
        // matches no file name.
        std::string path;
        for (const AudioCall& call : audio->calls()) {
            if (call.kind == AudioCall::Kind::PlayMusic) path = call.path;
        }
        return path;
    }

    // The shipped roster cut to its first character.
    void useOneCharacterRoster() {
        const std::string text = fileText(std::string(BRINEFALL_ASSETS) + "/GameInfo.plist");
        // Cuts from behind the first character's closing tag up to the end of the array. This
        // relies on the first </dict> after the key closing that character and on the next
        // </array> closing the roster; a nested dictionary or a later array inside an entry would
        // move the cut.
        const std::size_t roster = text.find("<key>GFO_Characters</key>");
        const std::size_t firstEnd = text.find("</dict>", roster) + std::string("</dict>").size();
        const std::size_t arrayEnd = text.find("</array>", firstEnd);
        overrideConfig("GameInfo.plist", {{text.substr(firstEnd, arrayEnd - firstEnd), "\n\t"}});
    }
};

TEST_F(MainMenuTest, PlaysMenuMusicAndPlacesEveryButtonAtItsLayoutPoint) {
    MainMenu* menu = openMenu();
    EXPECT_TRUE(endsWith(lastMusic(), "Sounds/menu_theme.ogg"));
    EXPECT_EQ(std::string(menu->tapSound), "Sounds/tap.ogg");
    ASSERT_NE(menu->gameLogo, nullptr);

    GameController* layout = GameController::sharedGameController();
    // The maker's button stands 8 percent of the width to the left of its layout point, for
    // example 38.4 points on a width of 480.
    const float shift = 0.08f * Director::shared().visibleSize().width;
    const std::vector<engine::Node*>& items = buttons(menu)->getChildren();
    // Stops here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(items.size(), 3u) << "start, more games, maker (no services without a host)";
    EXPECT_EQ(items[0]->getPosition(), layout->getPositionOfUIItem("GUI_StartButton-image"));
    EXPECT_EQ(items[1]->getPosition(), layout->getPositionOfUIItem("GUI_MoreAppsButton-image"));
    EXPECT_EQ(items[2]->getPosition(),
              layout->getPositionOfUIItem("GUI_Logo-image") - Vec2(shift, 0.0f));
}

TEST_F(MainMenuTest, MakersButtonsAskTheHostAfterTheTapSound) {
    struct Case {
        std::size_t item;
        const char* printed;
        const char* call;
    };
    const Case cases[] = {{1, "", "morePage"}, {2, "goto tarnwick", "gotoTarnwick"}};
    MainMenu* menu = openMenu();
    for (const Case& c : cases) {
        // Opening the menu and the round before have left calls behind; both records must hold
        // this tap alone.
        audio->clear();
        hostCalls.clear();
        StdoutCapture out;
        tapNode(buttons(menu)->getChildren().at(c.item));
        EXPECT_EQ(out.text(), c.printed) << c.call;
        EXPECT_EQ(hostCalls, std::vector<std::string>{c.call});
        ASSERT_FALSE(audio->calls().empty());
        EXPECT_EQ(audio->calls().back().kind, AudioCall::Kind::PlayEffect);
        EXPECT_TRUE(endsWith(audio->calls().back().path, "Sounds/tap.ogg"));
    }
}

TEST_F(MainMenuTest, MoreGamesButtonFollowsItsSwitch) {
    overrideConfig("GameInfo.plist", {{"<key>QX_moregames</key>\n\t<string>1</string>",
                                       "<key>QX_moregames</key>\n\t<string>0</string>"}});
    MainMenu* menu = openMenu();
    // Without the button no gap is left in the menu, so the maker's button moves from index 2 to
    // 1.
    ASSERT_EQ(buttons(menu)->getChildren().size(), 2u) << "start and maker";
}

TEST_F(MainMenuTest, ServicesSwitchOffAsksTheHostNothing) {
    struct Case {
        const char* value;
        std::vector<std::string> calls;
    };
    // Off is understood both as a number and as text. With the switch on, the host is asked once,
    // and its answer then decides about the buttons.
    const Case cases[] = {{"<integer>0</integer>", {}},
                          {"<string>0</string>", {}},
                          {"<integer>1</integer>", {"gcIsAvailable"}}};
    for (const Case& c : cases) {
        // Every round searches for the shipped value 1, so an override has to start from the
        // shipped file and not from the one before.
        overrideConfig("GameInfo.plist", {{"<key>QX_gamecenter</key>\n\t<integer>1</integer>",
                                           std::string("<key>QX_gamecenter</key>\n\t") + c.value}});
        hostCalls.clear();
        MainMenu* menu = MainMenu::create();
        EXPECT_EQ(hostCalls, c.calls) << c.value;
        // Without a host machine the services are not available.
        EXPECT_EQ(menu->leaderboardItem, nullptr);
        EXPECT_EQ(menu->achievementsItem, nullptr);
    }
}

TEST_F(MainMenuTest, ServicesButtonsShowTheScreenWhenTheHostIsReadyElseSignIn) {
    struct Case {
        bool jvmReady;
        void (MainMenu::*callback)(engine::Ref*);
        const char* call;
    };
    // The callbacks are held as member pointers because this menu has no service buttons to tap.
    // With the host not ready, both lead to the same sign-in.
    const Case cases[] = {
        {true, &MainMenu::menuGameCenterCallback, "showLeaderboard"},
        {false, &MainMenu::menuGameCenterCallback, "playerLogin"},
        {true, &MainMenu::menuAchievementsCallback, "showAchievements"},
        {false, &MainMenu::menuAchievementsCallback, "playerLogin"},
    };
    MainMenu* menu = openMenu();
    for (const Case& c : cases) {
        QX::GameCenter::shared()->jvmReady = c.jvmReady;
        hostCalls.clear();
        (menu->*c.callback)(nullptr);
        EXPECT_EQ(hostCalls, std::vector<std::string>{c.call});
    }
}

TEST_F(MainMenuTest, BackgroundShiftsOnlyForExactlyLandscapeAndHalvesOnSmallScreens) {
    struct Case {
        const char* orientation;
        float widthPixels, heightPixels;
        Vec2 position;
        float scale;
    };
    // The shift depends on the spelling of the setting, the scale on the screen. The second row
    // differs from the first by one small letter and loses the shift; the last keeps the full -50
    // although its scale is 1.
    const Case cases[] = {
        {"Landscape", 480, 320, {-50, 0}, 0.5f},
        {"landscape", 480, 320, {0, 0}, 0.5f},
        {"Portrait", 320, 480, {0, 0}, 0.5f},
        {"Landscape", 1280, 720, {-50, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        useScreen(c.widthPixels, c.heightPixels);
        overrideConfig(
            "GameInfo.plist",
            {{"<key>QX_Orientation</key>\n\t<string>Landscape</string>",
              std::string("<key>QX_Orientation</key>\n\t<string>") + c.orientation + "</string>"}});
        MainMenu* menu = MainMenu::create();
        const engine::Node* background = menu->getChildren().front();
        // With the anchor in the lower left corner, the position is that of the corner and scaling
        // does not move it.
        EXPECT_EQ(background->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(background->getPosition(), c.position) << c.orientation;
        EXPECT_EQ(background->getScaleX(), c.scale) << c.widthPixels;
    }
}

TEST_F(MainMenuTest, StartOpensTheSelectionOrWithOneCharacterARunWithItsMusic) {
    struct Case {
        bool oneCharacter;
        bool opensRun;
        const char* music;
    };
    // The case with one character has to come last, since its changed roster stays in force for
    // the rest of the test.
    const Case cases[] = {{false, false, "Sounds/menu_theme.ogg"},
                          {true, true, "Sounds/run_theme.ogg"}};
    for (const Case& c : cases) {
        if (c.oneCharacter) useOneCharacterRoster();
        // Drops the scenes of the case before, so that the count of 2 below means this menu and
        // the one scene it opened.
        clearScenes();
        MainMenu* menu = openMenu();
        tapNode(buttons(menu)->getChildren().front());
        ASSERT_EQ(Director::shared().sceneCount(), 2u) << "the menu stays below";
        // The two checks together require exactly the expected kind of screen, not just the
        // absence of the other.
        EXPECT_EQ(dynamic_cast<GameFieldBaseScene*>(topLayer()) != nullptr, c.opensRun);
        EXPECT_EQ(dynamic_cast<CharacterMenu*>(topLayer()) != nullptr, !c.opensRun);
        // Opening the selection starts no other music, so the menu theme is still the last one. A
        // run starts its own theme after the menu's.
        EXPECT_TRUE(endsWith(lastMusic(), c.music)) << lastMusic();
    }
}

}  // namespace
