/*
 * Checks how QXSettingsController reads coins and character unlocks from a UserDefault store and
 * writes them back. Each test works on a plist in its own temporary folder, changes the controller
 * in memory, calls save(), and then opens the same file through a second store to see what was
 * really written. The edge cases are the float form of the balance, slot values other than 0 and
 * 1, and indices outside the roster.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "Classes/services/QXSettingsController.h"
#include "engine/files/UserDefault.h"
#include "tests/game/GameTestSupport.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    std::string storePath() const { return folder.path() + "/UserSettings.plist"; }
    // What a later start of the game finds in the store.
    engine::UserDefault reopened() const { return engine::UserDefault(storePath()); }
    static std::string characterKey(int index) { return "QXP_Character_" + std::to_string(index); }

    TempDir folder;
};

TEST_F(SettingsTest, EmptyStoreGivesFirstCharacterOnlyAndSavesEveryKey) {
    engine::UserDefault store(storePath());
    QXSettingsController progress(store);
    EXPECT_EQ(progress.coins, 0);
    EXPECT_TRUE(progress.isPlayerUnlocked(0));
    EXPECT_FALSE(progress.isPlayerUnlocked(1));

    progress.save();
    const engine::UserDefault saved = reopened();
    // The default of -1 tells a missing key from a stored zero, here and in the loop below.
    EXPECT_EQ(saved.getFloatForKey("QXP_Coins", -1.0f), 0.0f);
    for (int i = 0; i < QXSettingsController::kMaxCharacters; ++i) {
        EXPECT_EQ(saved.getIntegerForKey(characterKey(i), -1), i == 0 ? 1 : 0) << i;
    }
}

TEST_F(SettingsTest, StoredBalanceIsTruncatedTowardZero) {
    struct Case {
        float stored;
        int coins;
    };
    // Fractions are dropped, so -3.7 gives -3 and not -4. Converting a float outside the int range
    // is undefined in C++, so such values have to be clamped before the cast: 2147483648 is one
    // above INT_MAX and becomes INT_MAX. NaN compares false with any bound and needs its own
    // result, 0.
    const Case cases[] = {
        {12.9f, 12},
        {-3.7f, -3},
        {16777216.0f, 16777216},
        // The largest floats inside the int range are kept, not clamped.
        {2147483520.0f, 2147483520},
        {-2147483520.0f, -2147483520},
        {-2147483648.0f, INT_MIN},
        {2147483648.0f, INT_MAX},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        engine::UserDefault store(storePath());
        store.setFloatForKey("QXP_Coins", c.stored);
        EXPECT_EQ(QXSettingsController(store).coins, c.coins) << c.stored;
    }
}

TEST_F(SettingsTest, BalanceRoundTripsThroughItsFloat) {
    struct Case {
        int coins;
        int reloaded;
    };
    // A float has 24 significant bits, so 16777217, which is 2^24 + 1, has no exact form and comes
    // back as 16777216. The negative balance shows that debts are not raised to zero.
    for (const Case& c : {Case{16777216, 16777216}, Case{16777217, 16777216}, Case{-250, -250}}) {
        {
            // The block ends the first store and controller, so the reload below depends on the
            // file alone.
            engine::UserDefault store(storePath());
            QXSettingsController progress(store);
            progress.coins = c.coins;
            progress.save();
        }
        engine::UserDefault store = reopened();
        EXPECT_EQ(QXSettingsController(store).coins, c.reloaded) << c.coins;
    }
}

TEST_F(SettingsTest, UnlockSlotsKeepTheirStoredValues) {
    {
        engine::UserDefault store(storePath());
        store.setIntegerForKey(characterKey(0), 0);
        store.setIntegerForKey(characterKey(3), 5);
        // Puts the slots on disk, where the store opened next will find them.
        store.flush();
    }
    engine::UserDefault store = reopened();
    QXSettingsController progress(store);
    EXPECT_TRUE(progress.isPlayerUnlocked(0)) << "the first character is always available";
    EXPECT_TRUE(progress.isPlayerUnlocked(3));
    progress.unlockPlayer(4);
    // The unlock lives in the controller's memory until save(), so the key is still absent and the
    // default comes back.
    EXPECT_EQ(reopened().getIntegerForKey(characterKey(4), -1), -1) << "only save() writes";

    progress.save();
    const engine::UserDefault saved = reopened();
    // A stored 5 counts as unlocked and is written back as 5, while a newly unlocked slot is
    // written as 1.
    EXPECT_EQ(saved.getIntegerForKey(characterKey(3)), 5);
    EXPECT_EQ(saved.getIntegerForKey(characterKey(4)), 1);
}

TEST_F(SettingsTest, IndicesOutsideTheRosterAreRefused) {
    engine::UserDefault store(storePath());
    QXSettingsController progress(store);
    // These are the nearest indices outside the valid range of 0 to kMaxCharacters - 1. Both the
    // unlock and the query have to check the range, or they would touch memory beside the slots.
    for (int index : {-1, QXSettingsController::kMaxCharacters}) {
        progress.unlockPlayer(index);
        EXPECT_FALSE(progress.isPlayerUnlocked(index)) << index;
    }
}

}  // namespace
