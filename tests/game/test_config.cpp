/*
 * Pins down how plist values become the orientations, flags, integers and asset paths that the
 * game uses. The conversion cases come from a plist made for the test, and each failure names its
 * key.
 */
#include <gtest/gtest.h>

#include "Classes/config/ConfigFile.h"
#include "tests/game/GameTestSupport.h"

namespace {

using ConfigTest = GameTest;

TEST_F(ConfigTest, ScalarsConvertAsTheGameReadsThem) {
    const engine::PlistDictionary* values = ConfigFile::load("Conversions.plist");
    ASSERT_NE(values, nullptr);

    struct Orientation {
        const char* key;
        bool landscape;
    };
    // The orientation must match exactly: a change of case or added padding selects portrait.
    for (const Orientation& c :
         {Orientation{"orientation_exact", true}, Orientation{"orientation_lower", false},
          Orientation{"orientation_padded", false}}) {
        EXPECT_EQ(ConfigFile::isLandscape(*values->dictionaryForKey(c.key)), c.landscape) << c.key;
    }

    struct Flag {
        const char* key;
        bool value;
    };
    // A flag is true for any of the nonzero numbers here, 2 included, while a word or an empty
    // value is false.
    for (const Flag& c : {Flag{"flag_zero", false}, Flag{"flag_empty", false},
                          Flag{"flag_word", false}, Flag{"flag_one", true}, Flag{"flag_two", true},
                          Flag{"flag_integer", true}, Flag{"flag_true", true}}) {
        EXPECT_EQ(values->flagForKey(c.key), c.value) << c.key;
    }

    struct Integer {
        const char* key;
        int value;
    };
    // Both ratios, one written as text and one as a real, must give the same whole number, 2.
    for (const Integer& c :
         {Integer{"price_words", 150}, Integer{"price_spaces", 42}, Integer{"price_negative", -7},
          Integer{"ratio_text", 2}, Integer{"ratio_real", 2}}) {
        EXPECT_EQ(values->intForKey(c.key), c.value) << c.key;
    }
}

TEST_F(ConfigTest, MissingFileIsReportedByName) {
    // The capture has to exist before the load, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(ConfigFile::load("Missing.plist"), nullptr);
    EXPECT_TRUE(log.contains("Missing.plist"));
}

TEST_F(ConfigTest, AssetPathsOfConfiguredNames) {
    EXPECT_EQ(ConfigFile::soundPath("gun.wav"), "Sounds/gun.wav");
    EXPECT_EQ(ConfigFile::imagePath("back.png"), "Images/back.png");
}

}  // namespace
