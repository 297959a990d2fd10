/*
 * Checks which achievements a run earns, which ones the two collection checks list, and that the
 * shipped popup table covers them. The first two tests use no fixture, while the last runs on the
 * menu fixture because it reads the real configuration and sheets. Lists are compared as vectors,
 * so order counts as well as content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/config/ConfigFile.h"
#include "Classes/services/Achievements.h"
#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/game/MenuTestSupport.h"

using A = Achievements;
using Ids = std::vector<std::string>;

namespace {

// Turns the C strings into std::string so that EXPECT_EQ compares their characters; plain pointers
// would be compared by address.
Ids texts(const std::vector<const char*>& ids) { return Ids(ids.begin(), ids.end()); }

TEST(AchievementsTest, RunEarnsWhatItPassedInTheFixedOrder) {
    struct Case {
        const char* what;
        A::RunFigures figures;
        Ids earned;
    };
    // Thresholds are tried on both sides, such as 249 against 250, and tiers add up, so 2000 earns
    // all four distances. Boss indices count from 0: {1, 3} earns ACH_BOSS_2 and ACH_BOSS_4. Four
    // bosses in one run earn ACH_THREE_BOSSES too, but ACH_ALL_BOSSES is not among the results.
    const Case cases[] = {
        {"nothing", runFigures(0), {}},
        {"distance 249", runFigures(249), {}},
        {"distance 250", runFigures(250), {A::ACH_DISTANCE_250}},
        {"distance 2000",
         runFigures(2000),
         {A::ACH_DISTANCE_250, A::ACH_DISTANCE_500, A::ACH_DISTANCE_1000, A::ACH_DISTANCE_2000}},
        {"coins 249", runFigures(0, 249), {}},
        {"coins 250", runFigures(0, 250), {A::ACH_COINS_250}},
        {"kills 49", runFigures(0, 0, 49), {}},
        {"kills 50", runFigures(0, 0, 50), {A::ACH_KILLS_50}},
        {"two bosses", runFigures(0, 0, 0, {1, 3}), {A::ACH_BOSS_2, A::ACH_BOSS_4}},
        {"three bosses",
         runFigures(0, 0, 0, {0, 2, 3}),
         {A::ACH_BOSS_1, A::ACH_BOSS_3, A::ACH_BOSS_4, A::ACH_THREE_BOSSES}},
        {"everything",
         runFigures(2000, 250, 100, {0, 1, 2, 3}),
         {A::ACH_DISTANCE_250, A::ACH_DISTANCE_500, A::ACH_DISTANCE_1000, A::ACH_DISTANCE_2000,
          A::ACH_BOSS_1, A::ACH_BOSS_2, A::ACH_BOSS_3, A::ACH_BOSS_4, A::ACH_COINS_250,
          A::ACH_THREE_BOSSES, A::ACH_KILLS_50, A::ACH_KILLS_100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(A::earnedBy(c.figures)), c.earned) << c.what;
    }
}

TEST(AchievementsTest, CollectionChecksListTheirMembers) {
    const Ids bosses{A::ACH_BOSS_1, A::ACH_BOSS_2, A::ACH_BOSS_3, A::ACH_BOSS_4};
    EXPECT_EQ(texts(A::allBossesCheck()), bosses);
    Ids everything = bosses;
    // The four bosses and these ten make fourteen; ACH_ALL_ACHIEVEMENTS is not part of its own
    // condition.
    everything.insert(
        everything.end(),
        {A::ACH_ALL_BOSSES, A::ACH_DISTANCE_250, A::ACH_DISTANCE_500, A::ACH_DISTANCE_1000,
         A::ACH_DISTANCE_2000, A::ACH_COINS_250, A::ACH_THREE_BOSSES, A::ACH_KILLS_50,
         A::ACH_KILLS_100, A::ACH_ALL_CHARACTERS});
    EXPECT_EQ(texts(A::allAchievementsCheck()), everything);
}

using ShippedAchievementsTest = MenuTest;

// The host may announce any of them, so the shipped popup table must know all fifteen.
TEST_F(ShippedAchievementsTest, EveryIdentifierHasAPopupEntryWithALoadedPicture) {
    Ids all = texts(A::allAchievementsCheck());
    all.push_back(A::ACH_ALL_ACHIEVEMENTS);
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    ASSERT_NE(gameInfo, nullptr);
    const engine::PlistDictionary* table = gameInfo->dictionaryForKey("Achievements_android");
    ASSERT_NE(table, nullptr);
    for (const std::string& id : all) {
        EXPECT_EQ(id.size(), 18u) << id;
        const engine::PlistDictionary* entry = table->dictionaryForKey(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_FALSE(entry->textForKey("Name").empty()) << id;
        // Looks in the sheets that SetUp loaded for the default 480 x 320 screen, so this speaks
        // for the sd pictures.
        EXPECT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame(entry->textForKey("Image")))
            << id;
    }
}

}  // namespace
