/*
 * Checks how PrefabTables turns the game and image plists into tables of coin, obstacle, boss and
 * projectile kinds. Most tests go through the fixture's load helper, which reads both plists and
 * hands them to the tables, then compare the stored kinds with the fixture values and with frames
 * looked up in the shared sprite cache. The rest is about ownership and bad input: frames are held
 * by reference count for as long as a table uses them, malformed entries keep their place, and a
 * wrong boss count ends the process.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/FileUtils.h"
#include "tests/support/TestFiles.h"

#include "Classes/config/ConfigFile.h"
#include "Classes/config/PrefabTables.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/game/GameTestSupport.h"

namespace {

class PrefabTest : public GameTest {
protected:
    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves this helper but not the
    // calling test, which then goes on with the tables as they were.
    static void load(PrefabTables& tables, const char* gameInfo) {
        const engine::PlistDictionary* game = ConfigFile::load(gameInfo);
        const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
        ASSERT_TRUE(game && images);
        tables.load(*game, *images, true);
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::shared().spriteFrameByName(name);
    }
};

TEST_F(PrefabTest, CoinKinds) {
    LogCapture log;
    PrefabTables tables;
    load(tables, "GameInfo.plist");
    // Fatal on a mismatch, since the lines below index both slots.
    ASSERT_EQ(tables.coinKindCount, 2);

    const CoinPrefab& single = tables.coinKinds[0];
    EXPECT_STREQ(single.imageName, "coin_0.png");
    EXPECT_EQ(single.numFrames, 1);
    EXPECT_EQ(single.frames[0], frame("coin_0.png"));
    EXPECT_EQ(single.reward, 5);
    EXPECT_EQ(single.comingRatio, 2.0f) << "\"2.5\" is read as an integer";
    EXPECT_TRUE(single.landscape);

    const CoinPrefab& typed = tables.coinKinds[1];  // <integer> and <real> values
    EXPECT_EQ(typed.reward, -2);
    EXPECT_EQ(typed.comingRatio, 3.0f);
    // The count covers resolved frames, so a name missing from the cache shortens the list and is
    // logged instead of leaving a null among the frames.
    EXPECT_EQ(typed.numFrames, 2) << "the unknown frame is left out";
    EXPECT_TRUE(log.contains("no_such_frame.png"));
}

TEST_F(PrefabTest, ObstacleBossAndProjectileKinds) {
    PrefabTables tables;
    load(tables, "GameInfo.plist");

    ASSERT_EQ(tables.obstacleKindCount, 2);
    const EnemyPrefab& rock = tables.obstacleKinds[0];
    EXPECT_STREQ(rock.imageName, "rock_0.png");
    EXPECT_EQ(rock.numFrames, 2);
    EXPECT_EQ(rock.frames[1], frame("rock_1.png"));
    EXPECT_EQ(rock.numDeathFrames, 1);
    EXPECT_EQ(rock.trajectory, 1);
    // Exact comparison works for these values because 1.5, 0.25 and 3.5 have exact binary forms.
    EXPECT_EQ(rock.baseSpeed, 1.5f);
    EXPECT_EQ(rock.comingRatio, 0.25f);
    EXPECT_EQ(rock.health, 3.5f);
    EXPECT_TRUE(rock.destroyCharacter);
    EXPECT_TRUE(rock.randomizeRotation);
    EXPECT_FALSE(rock.animateRotation);
    EXPECT_TRUE(rock.animated);
    EXPECT_FALSE(rock.randomizeScale);
    EXPECT_EQ(rock.lifeSeconds, 0.0f);
    const EnemyPrefab& scenery = tables.obstacleKinds[1];
    EXPECT_EQ(scenery.numDeathFrames, 0);
    EXPECT_FALSE(scenery.destroyCharacter);

    ASSERT_EQ(tables.boss_type_n, NUM_BOSSES);
    for (int i = 0; i < NUM_BOSSES; ++i) {
        // Boss types count from 1 while slots count from 0, so slot 0 must hold type 1.
        EXPECT_EQ(tables.bossKinds[i].bossType, i + 1);
        EXPECT_EQ(tables.bossKinds[i].mainAttackPercent, 30);
        EXPECT_STREQ(tables.bossKinds[i].textImageName, "boss_warn.png");
        EXPECT_EQ(tables.bossKinds[i].health, 40.0f);
    }

    ASSERT_EQ(tables.projectileKindCount, 2);
    EXPECT_EQ(tables.projectileKinds[0].lifeSeconds, 4.5f);
    EXPECT_EQ(tables.projectileKinds[1].trajectory, 3);
}

TEST_F(PrefabTest, AbsentCoinSectionMeansNoCoins) {
    PrefabTables tables;
    load(tables, "GameInfoNoCoins.plist");
    EXPECT_EQ(tables.coinKindCount, 0);
    EXPECT_EQ(tables.obstacleKindCount, 2);
}

TEST_F(PrefabTest, TablesHoldTheirFramesWhileTheyExist) {
    engine::SpriteFrame* rock = frame("rock_0.png");
    // Taken before the tables exist, so the cache's own references are already in the number and
    // the difference is the table's share.
    const unsigned before = rock->referenceCount();
    {
        // The inner block destroys the tables before the last check, which expects the reference
        // to be gone again.
        PrefabTables tables;
        load(tables, "GameInfo.plist");
        EXPECT_EQ(rock->referenceCount(), before + 1);
    }
    EXPECT_EQ(rock->referenceCount(), before);
}

TEST_F(PrefabTest, EntryThatIsNotADictionaryKeepsItsSlotSoLaterKindsDoNotShift) {
    std::string text =
        fileText(engine::FileUtils::shared().fullPathForFilename(ConfigFile::kGameInfo));
    const std::string section = "<key>GFO_Projectiles</key>\n    <array>";
    const std::size_t at = text.find(section);
    // Without this stop, npos plus the section length would wrap round to a small offset and the
    // text would be inserted near the start of the file.
    ASSERT_NE(at, std::string::npos);
    // The string becomes element 0 of the array, so the two real kinds move to slots 1 and 2.
    // Their trajectories, 2 and 3, must be found there, with slot 0 left blank.
    text.insert(at + section.size(), "<string>not a kind</string>");
    TempDir folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is parsed below.
    std::ofstream(folder.file("GameInfo.plist")) << text;
    const engine::PlistDictionary* game =
        engine::PlistDictionary::createWithContentsOfFile(folder.file("GameInfo.plist"));
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    ASSERT_TRUE(game && images);

    LogCapture log;
    PrefabTables tables;
    tables.load(*game, *images, true);
    ASSERT_EQ(tables.projectileKindCount, 3);
    EXPECT_EQ(tables.projectileKinds[0].trajectory, 0);
    EXPECT_EQ(tables.projectileKinds[0].numFrames, 0);
    EXPECT_EQ(tables.projectileKinds[1].trajectory, 2);
    EXPECT_EQ(tables.projectileKinds[2].trajectory, 3);
    EXPECT_TRUE(log.has({"GFO_Projectiles[0]", "empty kind"}));
}

TEST_F(PrefabTest, SecondLoadReplacesTheFirstAndGivesBackItsFrames) {
    engine::SpriteFrame* coin = frame("coin_0.png");
    engine::SpriteFrame* rock = frame("rock_0.png");
    const unsigned coinBefore = coin->referenceCount();
    const unsigned rockBefore = rock->referenceCount();
    {
        PrefabTables tables;
        load(tables, "GameInfo.plist");
        load(tables, "GameInfoNoCoins.plist");
        EXPECT_EQ(tables.coinKindCount, 0);
        // Checks the slot itself as well as the count: a slot beyond the new count must not keep
        // its old frames.
        EXPECT_EQ(tables.coinKinds[0].numFrames, 0);
        EXPECT_EQ(coin->referenceCount(), coinBefore);
        // One above the start, not two: the second load has to release the first load's reference
        // before or after taking its own.
        EXPECT_EQ(rock->referenceCount(), rockBefore + 1);
    }
    EXPECT_EQ(coin->referenceCount(), coinBefore);
    EXPECT_EQ(rock->referenceCount(), rockBefore);
}

TEST_F(PrefabTest, WrongBossCountStopsTheGame) {
    // The threadsafe style starts the test binary afresh for the child instead of continuing from
    // a plain fork, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PrefabTables tables;
    // The child has to die with the failed condition on stderr. If a plist were missing, load
    // would return normally and the test would fail for not dying.
    EXPECT_DEATH(load(tables, "GameInfoThreeBosses.plist"), "boss_type_n == NUM_BOSSES");
}

}  // namespace
