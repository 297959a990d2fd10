#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/PropertyList.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

// Values know their file and key path through their containers; one still held after its
// tree is gone must keep naming both.
TEST(PlistHeldValues, KeepTheirFileAndKeyPathWhenTheTreeGoes) {
    const std::string path = resourceFixture("plists/config.plist");
    const PlistDictionary* root = PlistDictionary::createWithContentsOfFile(path);
    ASSERT_NE(root, nullptr);
    auto* character =
        const_cast<PlistDictionary*>(root->arrayForKey("Characters")->dictionaryAtIndex(0));
    ASSERT_NE(character, nullptr);
    // The speed's array goes with the tree as well: only the speed itself is held.
    auto* speed = const_cast<PlistValue*>(character->arrayForKey("CH_Speeds")->objectAtIndex(1));
    character->retain();
    speed->retain();
    AutoreleasePool::current().drain();

    EXPECT_EQ(character->file(), path);
    EXPECT_EQ(character->keyPath(), "Characters[0]");
    EXPECT_EQ(speed->file(), path);
    EXPECT_EQ(speed->keyPath(), "Characters[0].CH_Speeds[1]");
    EXPECT_EQ(speed->intValue(), 2);
    {
        LogCapture log;
        EXPECT_EQ(character->textForKey("CH_Name"), "");
        EXPECT_EQ(character->arrayForKey("CH_Speeds")->objectAtIndex(5), nullptr);
        EXPECT_TRUE(log.has({path, "Characters[0].CH_Name", "missing"}));
        EXPECT_TRUE(log.has({path, "Characters[0].CH_Speeds[5]", "missing"}));
    }
    character->release();
    speed->release();
}

// What the reader drops (kinds without a text) is named by its file and key path, and leaves
// the kept keys and the later elements' indices as in the file.
TEST(PlistDroppedValues, AreNamedAndLeaveTheRestInPlace) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
        "<key>Stamp</key><date>2026-01-01T00:00:00Z</date>"
        "<key>Name</key><string>first</string>"
        "<key>List</key><array><data>AAEC</data><string>kept</string></array>"
        "</dict></plist>";
    LogCapture log;
    const PlistDictionary* root = PlistDictionary::createWithBytes(
        std::vector<unsigned char>(xml.begin(), xml.end()), "dropped.plist");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.has({"dropped.plist: Stamp: a date is not supported"}));
    EXPECT_TRUE(log.has({"dropped.plist: List[0]: binary data is not supported"}));
    EXPECT_EQ(root->keys(), (std::vector<std::string>{"Name", "List"}));
    EXPECT_FALSE(root->hasKey("Stamp"));
    EXPECT_EQ(root->textForKey("Name"), "first");
    const PlistArray* list = root->arrayForKey("List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    EXPECT_EQ(list->textAtIndex(1), "kept");
    EXPECT_EQ(list->objectAtIndex(1)->keyPath(), "List[1]");
    AutoreleasePool::current().drain();
}
