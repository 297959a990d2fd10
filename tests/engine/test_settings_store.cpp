/*
 * Saves settings through one UserDefault and reads them back through another on the same path, so
 * the file itself is what gets checked. A file that cannot be read as a dictionary is renamed with
 * a numbered suffix, the reason is logged, and reads fall back to the caller's defaults while
 * later flushes write a new file. Other tests block a flush, build a store from bytes, or work on
 * the process-wide shared store and event sink, which outlive a single test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>

#include "engine/core/Events.h"
#include "engine/files/UserDefault.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using engine::UserDefault;

namespace {
// gtest builds a new fixture for each test, so files damaged or blocked on purpose in one folder
// do not reach the next test.
class SettingsStore : public ::testing::Test {
protected:
    std::string store() const { return temp.file(UserDefault::kStoreFileName); }

    TempDir temp;
};
}  // namespace

TEST_F(SettingsStore, ValuesSurviveAFlushAndAReload) {
    {
        // The inner scope destroys this writer before the second store is built, so the values
        // read below can come only from the file.
        UserDefault settings(store());
        // 12.9 has no exact binary form; the exact comparison after the reload holds only if
        // enough digits are written to give back the same float.
        settings.setFloatForKey("QXP_Coins", 12.9f);
        // 16777216 is 2 to the power 24, the end of the range in which a float holds every integer
        // exactly.
        settings.setFloatForKey("Exact", 16777216.0f);
        settings.setFloatForKey("Negative", -3.7f);
        settings.setIntegerForKey("QXP_Character_0", 1);
        settings.setIntegerForKey("QXP_Character_5", -5);
        ASSERT_TRUE(settings.flush());
    }
    UserDefault settings(store());
    EXPECT_EQ(settings.getFloatForKey("QXP_Coins"), 12.9f);
    EXPECT_EQ(settings.getFloatForKey("Exact"), 16777216.0f);
    EXPECT_EQ(settings.getFloatForKey("Negative"), -3.7f);
    EXPECT_EQ(settings.getIntegerForKey("QXP_Character_0"), 1);
    EXPECT_EQ(settings.getIntegerForKey("QXP_Character_5"), -5);
    // A float asked as an integer truncates toward zero.
    EXPECT_EQ(settings.getIntegerForKey("Negative"), -3);
    // The other direction works too: a stored integer can be read as a float of the same value.
    EXPECT_EQ(settings.getFloatForKey("QXP_Character_5"), -5.0f);
}

TEST_F(SettingsStore, AbsentKeysGiveTheCallersDefault) {
    UserDefault settings(store());
    EXPECT_EQ(settings.getFloatForKey("QXP_Coins", 0.5f), 0.5f);
    EXPECT_EQ(settings.getIntegerForKey("QXP_Character_3", 7), 7);
    // Without a default from the caller, an absent integer reads as 0.
    EXPECT_EQ(settings.getIntegerForKey("QXP_Character_3"), 0);
}

TEST_F(SettingsStore, TheStoreIsAnXmlPropertyListWithTypedValues) {
    UserDefault settings(store());
    settings.setFloatForKey("QXP_Coins", 0.0f);
    settings.setIntegerForKey("QXP_Character_0", 1);
    ASSERT_TRUE(settings.flush());
    const std::string text = fileText(store());
    // Only the opening tag of the real is matched, which leaves the spelling of 0.0 free; the
    // integer below is matched whole. Both fix the layout of a key followed by its value on the
    // next line after one tab.
    EXPECT_NE(text.find("<key>QXP_Coins</key>\n\t<real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>QXP_Character_0</key>\n\t<integer>1</integer>"), std::string::npos);
}

TEST_F(SettingsStore, ADamagedStoreIsSetAsideAndDefaultsAreUsed) {
    // The text breaks off inside the real, after a key and the digit 5 have already gone by.
    writeText(store(), "<?xml version=\"1.0\"?><plist><dict><key>QXP_Coins</key><real>5");
    LogCapture log;
    UserDefault settings(store());
    // Getting -1 and not 5 shows that nothing is salvaged from the part before the break.
    EXPECT_EQ(settings.getFloatForKey("QXP_Coins", -1.0f), -1.0f);
    const std::string aside = store() + ".damaged-1";
    EXPECT_TRUE(log.has({store(), "moved aside", aside}));
    EXPECT_EQ(fileText(aside).substr(0, 5), "<?xml");

    // The same object stays usable after the damage, and its flush writes a new file at the
    // original path.
    settings.setFloatForKey("QXP_Coins", 3.0f);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(UserDefault(store()).getFloatForKey("QXP_Coins"), 3.0f);

    // A second damage does not overwrite the first one set aside.
    writeText(store(), "");
    // The suffix counts up past names already taken, so this file becomes .damaged-2.
    UserDefault again(store());
    EXPECT_TRUE(std::filesystem::exists(store() + ".damaged-2"));
    EXPECT_EQ(fileText(aside).substr(0, 5), "<?xml");
}

TEST_F(SettingsStore, AStoreThatIsNotADictionaryIsSetAside) {
    // This is well-formed XML, but its root is an array, and keys can be looked up only in a
    // dictionary.
    writeText(store(), "<?xml version=\"1.0\"?><plist><array><real>5</real></array></plist>");
    LogCapture log;
    UserDefault settings(store());
    EXPECT_TRUE(log.has({store(), "not a dictionary", "moved aside"}));
    EXPECT_TRUE(std::filesystem::exists(store() + ".damaged-1"));
}

TEST_F(SettingsStore, HostileStoresAreSetAsideUntouched) {
    // Each reason is a piece of text the log line must hold, so a file has to be refused for its
    // own cause and not just refused. The second case is 9,437,184 bytes against a limit of
    // 8,388,608.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        // libplist stops the process when it walks this key.
        {"a key holding U+0000", fileText(resourceFixture("plists/nul_key.bplist")), "U+0000"},
        {"9 MiB", std::string(9u << 20, ' '), "larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the expected suffix at .damaged-1 every time.
        TempDir folder;
        const std::string path = folder.file(UserDefault::kStoreFileName);
        writeText(path, c.bytes);
        LogCapture log;
        UserDefault settings(path);
        EXPECT_EQ(settings.getIntegerForKey("a", 7), 7);
        EXPECT_TRUE(log.has({path, c.reason, "moved aside", "default settings"}));

        settings.setIntegerForKey("QXP_Character_0", 1);
        ASSERT_TRUE(settings.flush());
        EXPECT_EQ(UserDefault(path).getIntegerForKey("QXP_Character_0"), 1);
        // Compared after the flush, so writing the new store must leave the set-aside bytes alone.
        // EXPECT_EQ would print both strings on a mismatch, up to 9 MiB each.
        EXPECT_TRUE(fileText(path + ".damaged-1") == c.bytes);
    }
}

TEST_F(SettingsStore, AStoreReadFromBytesNeedsNoFile) {
    const std::string saved =
        "<?xml version=\"1.0\"?><plist><dict><key>QXP_Coins</key><real>12.5</real>"
        "<key>QXP_Character_2</key><integer>1</integer></dict></plist>";
    // The last argument is a label that stands where a path would in log lines, as the "bad:"
    // prefix below shows.
    const UserDefault good =
        UserDefault::fromBytes(std::vector<unsigned char>(saved.begin(), saved.end()), "saved");
    EXPECT_EQ(good.getFloatForKey("QXP_Coins"), 12.5f);
    EXPECT_EQ(good.getIntegerForKey("QXP_Character_2"), 1);
    EXPECT_TRUE(good.storePath().empty());

    const std::string hostile = fileText(resourceFixture("plists/nul_key.bplist"));
    LogCapture log;
    const UserDefault damaged =
        UserDefault::fromBytes(std::vector<unsigned char>(hostile.begin(), hostile.end()), "bad");
    EXPECT_EQ(damaged.getIntegerForKey("a", 7), 7);
    EXPECT_TRUE(log.has({"bad: not a readable property list", "U+0000", "default settings"}));
}

TEST_F(SettingsStore, AFailedFlushIsLoggedAndKeepsTheOldStore) {
    {
        UserDefault settings(store());
        settings.setFloatForKey("QXP_Coins", 10.0f);
        ASSERT_TRUE(settings.flush());
    }
    const std::string before = fileText(store());
    // The folder refuses the temporary file (root ignores a read-only mode, not this).
    std::filesystem::create_directory(store() + ".tmp");
    // This store is built after the directory is in place: loading the old file still works, and
    // only the flush, which needs the .tmp name for a file, fails.
    UserDefault settings(store());
    settings.setFloatForKey("QXP_Coins", 99.0f);
    LogCapture log;
    EXPECT_FALSE(settings.flush());
    EXPECT_TRUE(log.has({store(), "not saved"}));
    EXPECT_EQ(fileText(store()), before);
}

TEST_F(SettingsStore, EachFlushEmitsAnEventWithTheFileName) {
    std::vector<std::string> flushed;
    engine::setEventSink([&](const std::string& event, const std::vector<engine::EventField>& f) {
        if (event == "settings_flush" && !f.empty()) flushed.push_back(f[0].value);
    });
    UserDefault settings(store());
    // Nothing is set before either flush, yet both must emit, so the event counts flushes and not
    // changes.
    settings.flush();
    settings.flush();
    // The sink holds a reference to the local vector, so it has to be removed before this test
    // returns.
    engine::setEventSink(nullptr);
    const std::string name = store().substr(store().find_last_of('/') + 1);
    EXPECT_EQ(flushed, (std::vector<std::string>{name, name}));
}

TEST_F(SettingsStore, TheSharedStoreLivesInTheUserDataFolderAndReloads) {
    ScopedFileLookup lookup(".", {});
    engine::FileUtils::shared().setUserDataDirectory(temp.path() + "/player");
    UserDefault& shared = UserDefault::shared();
    // The shared object may already exist from earlier use, so it takes up the folder set above
    // only through this reload.
    shared.reload();
    EXPECT_EQ(shared.storePath(), temp.path() + "/player/" + UserDefault::kStoreFileName);
    shared.setIntegerForKey("QXP_Character_1", 1);
    ASSERT_TRUE(shared.flush());

    // This 0 is never flushed; the reload discards it and the 1 in the file comes back.
    shared.setIntegerForKey("QXP_Character_1", 0);
    shared.reload();
    EXPECT_EQ(shared.getIntegerForKey("QXP_Character_1"), 1);

    engine::FileUtils::shared().setUserDataDirectory("");
    // From here the store has no user-data folder: reads give the caller's default, and a flush
    // returns false with a log line.
    shared.reload();
    EXPECT_EQ(shared.getIntegerForKey("QXP_Character_1", 9), 9);
    LogCapture log;
    EXPECT_FALSE(shared.flush());
    EXPECT_TRUE(log.has({"no user-data folder"}));
}

// Any double the store holds is written in a form that reads back; libplist's own writer is
// undefined beyond the 64-bit integer range, and every flush rewrites every value.
TEST_F(SettingsStore, RealsOfEveryRangeFlushAndReadBack) {
    // The float setter cannot take 1e300, as the largest float is about 3.4e38, so these doubles
    // are put in the file by hand.
    writeText(store(),
              "<?xml version=\"1.0\"?><plist><dict><key>Huge</key><real>1e300</real>"
              "<key>Tiny</key><real>-1e300</real><key>QXP_Coins</key><real>12.5</real>"
              "<key>QXP_Character_1</key><integer>1</integer></dict></plist>");
    {
        UserDefault settings(store());
        settings.setFloatForKey("Float", 3e38f);
        settings.setFloatForKey("Infinite", std::numeric_limits<float>::infinity());
        ASSERT_TRUE(settings.flush());
    }
    const std::string text = fileText(store());
    // The value stays a full double through load and flush, even though no float could return it.
    EXPECT_NE(text.find("<key>Huge</key>\n\t<real>1e+300</real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>+infinity</real>"), std::string::npos) << text;
    UserDefault again(store());
    const float largest = std::numeric_limits<float>::max();
    // Reading narrows by clamping: a finite double beyond the float range gives the largest float
    // of its sign, while a stored infinity stays infinite.
    EXPECT_EQ(again.getFloatForKey("Huge"), largest);
    EXPECT_EQ(again.getFloatForKey("Tiny"), -largest);
    EXPECT_EQ(again.getFloatForKey("Float"), 3e38f);
    EXPECT_EQ(again.getFloatForKey("Infinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.getFloatForKey("QXP_Coins"), 12.5f);
    EXPECT_EQ(again.getIntegerForKey("QXP_Character_1"), 1);
    // The integer getter clamps as well; a plain cast of an out-of-range real to int is undefined
    // in C++.
    EXPECT_EQ(again.getIntegerForKey("Huge"), INT_MAX);
}
