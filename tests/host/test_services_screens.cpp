/*
 * Checks the leaderboard, achievements and new-best requests from stored text files to the nodes
 * on screen. A test writes the services folder, asks for a screen by its request text and then
 * inspects the modal overlay or note that HostOverlays holds. ServicesRecord::read and
 * achievementViews are also called directly, so that parsing and table order are checked apart
 * from the layout. The main menu is opened before a screen is asked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/config/ConfigFile.h"
#include "Classes/services/Achievements.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/desktop/ServicesScreens.h"
#include "hosts/overlays/HostOverlays.h"
#include "hosts/overlays/ModalOverlay.h"
#include "hosts/overlays/OverlayLook.h"
#include "hosts/overlays/OverlayNote.h"
#include "hosts/overlays/ServicesScreen.h"
#include "tests/host/OverlayTestSupport.h"

namespace {

using brinefall::HostOverlays;

HostOverlays& overlays() { return HostOverlays::shared(); }

class ServicesScreenTest : public OverlayTest {
protected:
    // The services folder as the host class's store writes it.
    void writeServices(const std::string& leaderboard, const std::string& achievements) {
        const std::filesystem::path folder =
            std::filesystem::path(userData.path()) / "game-services";
        // Makes missing parent folders too and accepts a folder that is already there, so one test
        // can call this twice.
        std::filesystem::create_directories(folder);
        // Opening truncates the old file, and the temporary stream closes at the end of the
        // statement, so the text is on disk before anything reads it.
        std::ofstream(folder / "leaderboard.txt") << leaderboard;
        std::ofstream(folder / "achievements.txt") << achievements;
    }

    // Collects matching descendants depth first, a parent before its children. The starting node
    // itself is not tested, and the search goes on below a node that matches.
    template <typename Node>
    static std::vector<Node*> nodesOf(const engine::Node* under) {
        std::vector<Node*> found;
        for (engine::Node* child : under->getChildren()) {
            if (auto* node = dynamic_cast<Node*>(child)) found.push_back(node);
            const std::vector<Node*> inner = nodesOf<Node>(child);
            found.insert(found.end(), inner.begin(), inner.end());
        }
        return found;
    }
};

TEST_F(ServicesScreenTest, TheRecordIsReadFromTheServicesFolder) {
    // Eleven of these lines are usable scores; the blank line, the text and -5 are skipped. Sorted
    // from the highest and cut to ten, the list ends at 2 and the score 1 drops out.
    writeServices("120\n2480\n\n330\nnot a score\n-5\n980\n1\n2\n3\n4\n5\n6\n7\n",
                  "BRNFL-ACH-DIST0250\nBRNFL-ACH-BOSS0001\n");
    const brinefall::ServicesRecord record = brinefall::ServicesRecord::read(userData.path());
    EXPECT_EQ(record.bestScores, (std::vector<int>{2480, 980, 330, 120, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(record.unlocked, (std::set<std::string>{"BRNFL-ACH-DIST0250", "BRNFL-ACH-BOSS0001"}));

    // A folder that does not exist gives an empty record rather than an error.
    const brinefall::ServicesRecord none = brinefall::ServicesRecord::read(userData.path() + "/x");
    EXPECT_TRUE(none.bestScores.empty());
    EXPECT_TRUE(none.unlocked.empty());
}

TEST_F(ServicesScreenTest, AnOversizedFileCountsAsEmpty) {
    // A number this long would not fit an int anyway, so the empty list alone proves little. The
    // log line is what shows that the size limit rejected the file.
    writeServices(std::string(70000, '9') + "\n", "");
    EXPECT_TRUE(brinefall::ServicesRecord::read(userData.path()).bestScores.empty());
    EXPECT_TRUE(log.contains("leaderboard.txt is too large to show"));
}

TEST_F(ServicesScreenTest, TheLeaderboardShowsTheTenBestWithThisRunsPlace) {
    openMainMenu();
    writeServices("900\n450\n120\n", "");
    // The number is the place of this run counted from zero, so 1 marks the second row, \"2.\"
    // with 450.
    brinefall::showRequestedScreen("leaderboard 1", userData.path());
    ASSERT_TRUE(frame());
    auto* screen = dynamic_cast<brinefall::ServicesScreen*>(overlays().modal());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(texts(screen),
              (std::vector<std::string>{"LEADERBOARD", "1.", "900", "2.", "450", "3.", "120"}));
    for (engine::LabelBMFont* label : nodesOf<engine::LabelBMFont>(screen)) {
        const bool thisRun = label->getString() == "2." || label->getString() == "450";
        // Compares two truth values, so a title or another row in the highlight colour fails just
        // as a plain second row does.
        EXPECT_EQ(label->getColor() == brinefall::OverlayLook::kHighlight, thisRun)
            << label->getString();
    }
    // A tap anywhere closes it.
    ASSERT_TRUE(tapAt(engine::Vec2(200, 100)));
    EXPECT_EQ(overlays().modal(), nullptr);

    writeServices("", "");
    // With -1 there is no place to mark, and the empty file gives the invitation text in place of
    // rows.
    brinefall::showRequestedScreen("leaderboard -1", userData.path());
    EXPECT_EQ(texts(overlays().modal()),
              (std::vector<std::string>{"LEADERBOARD", "NO SCORES YET: PLAY A RUN"}));
    ASSERT_TRUE(pressKey("back"));
    EXPECT_EQ(overlays().modal(), nullptr) << "Back closes it too";
}

TEST_F(ServicesScreenTest, EveryAchievementShowsWithItsPictureLockedOrNot) {
    openMainMenu();
    writeServices("", std::string(Achievements::ACH_DISTANCE_250) + "\n" +
                          Achievements::ACH_ALL_ACHIEVEMENTS + "\n");
    brinefall::showRequestedScreen("achievements", userData.path());
    ASSERT_NE(overlays().modal(), nullptr);
    const std::vector<std::string> shown = texts(overlays().modal());
    // One title and fifteen names; locked achievements are named as well.
    ASSERT_EQ(shown.size(), 16u);
    EXPECT_EQ(shown.front(), "ACHIEVEMENTS 2/15");

    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    ASSERT_NE(gameInfo, nullptr);
    // Only one identifier is passed here, unlike the two in the file, so exactly one view may come
    // out unlocked.
    const std::vector<brinefall::AchievementView> views =
        brinefall::achievementViews(*gameInfo, {Achievements::ACH_DISTANCE_250});
    ASSERT_EQ(views.size(), 15u);
    const engine::PlistDictionary* table = gameInfo->dictionaryForKey("Achievements_android");
    // The same index is used for the views and the table's keys, which also checks that the views
    // keep the table's order.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const engine::PlistDictionary* entry = table->dictionaryForKey(table->keys()[i]);
        EXPECT_EQ(views[i].name, entry->textForKey("Name"));
        EXPECT_EQ(views[i].frame, entry->textForKey("Image"));
        EXPECT_EQ(views[i].unlocked, table->keys()[i] == Achievements::ACH_DISTANCE_250);
    }
    // Pictures: the back button, then one per achievement, the locked ones greyed.
    const std::vector<engine::Sprite*> pictures = nodesOf<engine::Sprite>(overlays().modal());
    int greyed = 0;
    for (engine::Sprite* picture : pictures)
        if (picture->getOpacity() < 255) ++greyed;
    // Two of the fifteen are unlocked, which leaves 13 dimmed pictures; the back button keeps full
    // opacity and is not counted.
    EXPECT_EQ(greyed, 13);
}

TEST_F(ServicesScreenTest, ANewBestIsANoteAndUnknownRequestsAreSaid) {
    openMainMenu();
    brinefall::showRequestedScreen("new_best 1234", userData.path());
    ASSERT_NE(overlays().note(), nullptr);
    EXPECT_EQ(overlays().note()->text(), "New best 1234");
    // The note must not open a modal overlay.
    EXPECT_EQ(overlays().modal(), nullptr);
    brinefall::showRequestedScreen("credits", userData.path());
    EXPECT_TRUE(log.contains("the host asked for an unknown screen 'credits'"));
    EXPECT_EQ(overlays().modal(), nullptr);
}

}  // namespace
