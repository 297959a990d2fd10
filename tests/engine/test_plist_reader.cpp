#include <gtest/gtest.h>

#include "engine/files/PropertyList.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
class PlistReading : public ::testing::TestWithParam<const char*> {
protected:
    const PlistDictionary* load() {
        path = resourceFixture(std::string("plists/") + GetParam());
        return PlistDictionary::createWithContentsOfFile(path);
    }

    ScopedFileLookup lookup{resourceFixture("plists"), {}};
    std::string path;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(XmlAndBinary, PlistReading,
                         ::testing::Values("config.plist", "config.bplist"));

TEST_P(PlistReading, EveryScalarComesBackAsText) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->textForKey("Name"), "Brinefall");
    EXPECT_EQ(root->textForKey("Price"), "150 coins");
    EXPECT_EQ(root->intForKey("Price"), 150);
    EXPECT_EQ(root->textForKey("Count"), "42");
    EXPECT_EQ(root->textForKey("Negative"), "-17");
    EXPECT_EQ(root->intForKey("Negative"), -17);
    EXPECT_EQ(root->textForKey("Ratio"), "0.25");
    EXPECT_EQ(root->floatForKey("Ratio"), 0.25f);
    EXPECT_EQ(root->textForKey("Big"), "1e+20");
    EXPECT_EQ(root->textForKey("Enabled"), "1");
    EXPECT_EQ(root->textForKey("Disabled"), "0");
    EXPECT_TRUE(root->flagForKey("Enabled"));
    EXPECT_FALSE(root->flagForKey("Disabled"));
    EXPECT_EQ(root->pointForKey("Position"), Vec2(0.25f, 0.8f));
}

TEST_P(PlistReading, NestedContainersKeepOrderAndKeyPaths) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> order{"Name",     "Price",      "Count",   "Negative",
                                         "Ratio",    "Big",        "Enabled", "Disabled",
                                         "Position", "Characters", "Nested"};
    EXPECT_EQ(root->keys(), order);

    const PlistArray* characters = root->arrayForKey("Characters");
    ASSERT_NE(characters, nullptr);
    ASSERT_EQ(characters->count(), 2u);
    const PlistDictionary* second = characters->dictionaryAtIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->intForKey("CH_Price"), 300);
    EXPECT_EQ(second->keyPath(), "Characters[1]");
    EXPECT_EQ(second->file(), path);

    const PlistArray* speeds = characters->dictionaryAtIndex(0)->arrayForKey("CH_Speeds");
    ASSERT_NE(speeds, nullptr);
    EXPECT_EQ(speeds->textAtIndex(0), "1.5");
    EXPECT_EQ(speeds->objectAtIndex(1)->intValue(), 2);
    EXPECT_EQ(speeds->objectAtIndex(1)->keyPath(), "Characters[0].CH_Speeds[1]");

    EXPECT_EQ(root->dictionaryForKey("Nested")->dictionaryForKey("Inner")->textForKey("Deep"),
              "yes");
}

TEST_P(PlistReading, MissingKeysAndWrongKindsNameFileAndKeyPath) {
    const PlistDictionary* root = load();
    ASSERT_NE(root, nullptr);
    const PlistArray* characters = root->arrayForKey("Characters");
    LogCapture log;

    EXPECT_EQ(characters->dictionaryAtIndex(1)->textForKey("CH_Name"), "");
    EXPECT_TRUE(log.has({path + ": Characters[1].CH_Name: missing"}));

    EXPECT_EQ(characters->dictionaryAtIndex(2), nullptr);
    EXPECT_TRUE(log.has({path + ": Characters[2]: missing", "2 elements"}));

    EXPECT_EQ(root->arrayForKey("Name"), nullptr);
    EXPECT_TRUE(log.has({path + ": Name: is text, expected an array"}));

    EXPECT_EQ(root->textForKey("Nested"), "");
    EXPECT_TRUE(log.has({path + ": Nested: is a dictionary, expected text"}));

    EXPECT_EQ(root->pointForKey("Name"), Vec2());
    EXPECT_TRUE(log.has({path + ": Name: malformed point \"Brinefall\""}));

    EXPECT_FALSE(root->hasKey("Absent"));
    EXPECT_EQ(root->objectForKey("Absent"), nullptr);
}

TEST(PlistDamage, UnreadableFilesAnswerNullAndSayWhy) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"truncated.plist", "not a readable property list"},
        {"truncated.bplist", "not a readable property list"},
        {"array_root.plist", "the root is an array, expected a dictionary"},
        {"absent.plist", "cannot be opened"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const std::string path = resourceFixture(std::string("plists/") + c.file);
        EXPECT_EQ(PlistDictionary::createWithContentsOfFile(path), nullptr) << c.file;
        EXPECT_TRUE(log.has({path, c.reason})) << c.file;
    }
}

TEST(PlistDamage, ANameFoundNowhereIsNamed) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    LogCapture log;
    EXPECT_EQ(PlistDictionary::createWithFile("GameInfo.plist"), nullptr);
    EXPECT_TRUE(log.has({"GameInfo.plist", "property list not found"}));
    EXPECT_NE(PlistDictionary::createWithFile("config.plist"), nullptr);
}

TEST(PlistLifetime, TheLoadedTreeIsAutoreleased) {
    ScopedFileLookup lookup(resourceFixture("plists"), {});
    PlistDictionary* root = PlistDictionary::createWithFile("config.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(AutoreleasePool::current().contains(root));
    EXPECT_EQ(root->referenceCount(), 1u);
}
