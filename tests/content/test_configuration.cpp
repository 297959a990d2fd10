/*
 * Checks the loaded configuration against the expected keys, names and counts. Each section test
 * takes the section's entries, checks the keys of every one and then ties the section to the
 * images file, whose lists must match the number of entries. The object sections share one
 * parameterised test that runs once for each row of kObjectSections.
 */
#include <set>
#include <utility>

#include "config_fixture.h"
#include "engine/files/TextConversions.h"

using engine::PlistDictionary;

namespace {
std::vector<std::string> imageRootKeys() {
    std::vector<std::string> keys = kPictureKeys;
    keys.insert(keys.end(), kInterfaceFrameKeys.begin(), kInterfaceFrameKeys.end());
    keys.insert(keys.end(), kCharacterLists.begin(), kCharacterLists.end());
    for (const ObjectSection& section : kObjectSections) {
        keys.push_back(section.livingFrames);
        // An empty deathFrames marks a section without such a list; pushing it would demand a root
        // key with an empty name.
        if (!section.deathFrames.empty()) keys.push_back(section.deathFrames);
    }
    return keys;
}

class Configuration : public ConfiguredContent {};
// GoogleTest wants a single fixture class for all tests of a suite, so the parameterised test has
// a class of its own.
class ObjectSections : public ConfiguredContent,
                       public ::testing::WithParamInterface<ObjectSection> {};
}  // namespace

TEST_F(Configuration, LoadsWithoutComplaint) {
    EXPECT_TRUE(config.complaints().empty()) << joinedLines(config.complaints());
}

TEST_F(Configuration, RootKeysArePresent) {
    const std::pair<const PlistDictionary*, std::vector<std::string>> files[] = {
        {&game(), kGameRootKeys}, {&config.sounds(), kSoundKeys}, {&images(), imageRootKeys()}};
    for (const auto& [file, keys] : files) expectKeys(*file, keys);
}

TEST_F(Configuration, SwitchesChooseLandscapeServicesAndManualFire) {
    EXPECT_EQ(textAt(game(), "QX_Orientation"), "Landscape");
    const std::pair<const char*, int> flags[] = {
        {"QX_autoshooting", 0}, {"QX_gamecenter", 1}, {"QX_moregames", 1}};
    for (const auto& [key, expected] : flags) EXPECT_EQ(intAt(game(), key), expected) << key;
}

TEST_F(Configuration, LayoutPlacesEveryNamedItem) {
    // Collected first and compared afterwards, so the order of entries is free, a repeated name
    // counts once and a name outside kLayoutNames passes.
    std::set<std::string> names;
    for (const PlistDictionary* item : entriesOfSection("GUI_Items")) {
        expectKeys(*item, {"GUI_Name", "GUI_Position", "GUI_AnimateBouncing"});
        const std::string position = textAt(*item, "GUI_Position");
        EXPECT_TRUE(engine::parsePoint(position).has_value())
            << describe(*item, "GUI_Position") << ": \"" << position << "\" is not a position";
        names.insert(textAt(*item, "GUI_Name"));
    }
    for (const std::string& name : kLayoutNames)
        EXPECT_TRUE(names.count(name)) << "GUI_Items: no entry for " << name;
}

TEST_F(Configuration, CharactersHaveTheirKeysAndFrames) {
    const auto characters = entriesOfSection("GFO_Characters");
    for (const PlistDictionary* character : characters) expectKeys(*character, kCharacterKeys);
    for (const std::string& key : kCharacterLists)
        EXPECT_EQ(countOf(arrayAt(images(), key)), characters.size()) << key;
    expectFrameLists("GFO_Characters-image", characters.size(), true);
}

TEST_F(Configuration, TheFirstCharacterIsFreeAndTheOthersCostCoins) {
    const auto characters = entriesOfSection("GFO_Characters");
    // Ends the test before characters[0] is read from a list that may be empty.
    ASSERT_GE(characters.size(), 3u);
    EXPECT_EQ(intAt(*characters[0], "CH_Price"), 0);
    for (std::size_t index = 1; index < characters.size(); ++index)
        EXPECT_GT(intAt(*characters[index], "CH_Price"), 0) << describe(*characters[index]);
}

TEST_F(Configuration, AchievementsHaveIdsNamesAndPictures) {
    const PlistDictionary* table = dictionaryAt(game(), "Achievements_android");
    // The loop below follows the pointer, so the test has to stop here when the table is absent.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->keys().size(), 15u);
    for (const std::string& id : table->keys()) {
        EXPECT_EQ(id.size(), 18u) << "achievement id \"" << id << "\"";
        const PlistDictionary* entry = dictionaryAt(*table, id);
        // The null test comes first, so an id whose value is not a dictionary is reported and not
        // dereferenced.
        EXPECT_TRUE(entry && !textAt(*entry, "Name").empty() && !textAt(*entry, "Image").empty())
            << "achievement " << id << " needs a Name and an Image";
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, ObjectSections, ::testing::ValuesIn(kObjectSections),
                         [](const ::testing::TestParamInfo<ObjectSection>& section) {
                             // GoogleTest takes this as part of the test's name, so section names
                             // must be unique and hold only letters, digits and underscores.
                             return section.param.name;
                         });

TEST_P(ObjectSections, KindsFitTheTablesWithTheirKeysAndFrameLists) {
    const ObjectSection& section = GetParam();
    const auto kinds = entriesOfSection(section.name);
    // The limit is inclusive: exactly kMaxKinds entries still pass.
    EXPECT_LE(kinds.size(), kMaxKinds) << section.name;
    for (const PlistDictionary* kind : kinds) expectKeys(*kind, section.keys);
    expectFrameLists(section.livingFrames, kinds.size(), true);
    if (!section.deathFrames.empty()) expectFrameLists(section.deathFrames, kinds.size(), false);
}
