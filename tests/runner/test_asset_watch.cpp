/*
 * Makes real file changes in a temporary folder and checks which paths AssetWatch reports,
 * relative to the watched root. The watch gathers changes and answers only after a quiet spell, so
 * the fixture passes in its own clock value and moves it forward instead of sleeping. Tests make
 * their changes first and then call afterTheBurst(), which also empties the watch for the next
 * step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/desktop/AssetWatch.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using brinefall::AssetWatch;
using Strings = std::vector<std::string>;

class AssetWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made before the watch opens, so this nested folder is part of the tree from the start.
        fs::create_directories(root + "/Images/hd");
        std::string error;
        watch = AssetWatch::open(root, error);
        ASSERT_TRUE(watch) << error;
    }

    std::string file(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& text = "changed") const {
        std::ofstream(file(name)) << text;
    }

    // What the watch answers while the writes just made go on, then once they have been
    // quiet long enough (the clock is the test's).
    Strings duringTheBurst() { return watch->changedFiles(now); }
    Strings afterTheBurst() {
        // This first call lets the watch take in the pending changes at the current time; only
        // then does moving the clock count as quiet.
        duringTheBurst();
        now += AssetWatch::kQuiet * 2;
        return watch->changedFiles(now);
    }

    // Order matters: root is built from folder, and members are destroyed in reverse, so the watch
    // closes before its folder is deleted.
    TempDir folder;
    std::string root = folder.file("assets");
    std::unique_ptr<AssetWatch> watch;
    AssetWatch::Clock::time_point now = AssetWatch::Clock::now();
};

TEST_F(AssetWatchTest, ABurstIsAnsweredOnceItIsOver) {
    write("GameInfo.plist");
    write("Images/hd/animation1.plist");
    write("GameInfo.plist", "again");
    EXPECT_TRUE(duringTheBurst().empty());
    EXPECT_EQ(afterTheBurst(), (Strings{"GameInfo.plist", "Images/hd/animation1.plist"}));
    EXPECT_TRUE(afterTheBurst().empty());  // told once
}

TEST_F(AssetWatchTest, AnEditorsSaveThroughATemporaryFileIsTheFileItSaved) {
    const struct {
        const char* what;
        const char* temporary;
    } editors[] = {
        {"a file beside, renamed over", "GameInfo.plist.saving"},
        {"a hidden swap file", ".GameInfo.plist.swp"},
        {"a backup", "GameInfo.plist~"},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.what);
        write(editor.temporary);
        fs::rename(file(editor.temporary), file("GameInfo.plist"));
        // The temporary name must not show up, only the file it was renamed to.
        EXPECT_EQ(afterTheBurst(), Strings{"GameInfo.plist"});
    }
    write("4913");  // a probe some editors write and delete
    fs::remove(file("4913"));
    EXPECT_TRUE(afterTheBurst().empty());
}

TEST_F(AssetWatchTest, FoldersMadeLaterAreWatchedAndRemovedFilesCount) {
    fs::create_directories(file("Sounds"));
    // A new empty folder is no change to report, but this call lets the watch notice it before a
    // file is written inside.
    ASSERT_TRUE(afterTheBurst().empty());
    write("Sounds/tap.ogg");
    fs::remove(file("Images/hd/animation1.plist"));  // never there: nothing to tell
    write("Images/hd/animation2.plist");
    fs::remove(file("Images/hd/animation2.plist"));
    // Sounds/tap.ogg was written first yet comes last, so the answer does not follow the order of
    // the writes.
    EXPECT_EQ(afterTheBurst(), (Strings{"Images/hd/animation2.plist", "Sounds/tap.ogg"}));

    // A folder moved in whole, files and all.
    fs::create_directories(folder.file("incoming/Font"));
    std::ofstream(folder.file("incoming/Font/font.fnt")) << "info";
    // The file was written outside the watched root, so no write to it is seen there; the watch
    // has to look inside the folder that arrived.
    fs::rename(folder.file("incoming/Font"), file("Font"));
    EXPECT_EQ(afterTheBurst(), Strings{"Font/font.fnt"});
}

TEST(AssetWatch, AFolderThatIsNotThereIsNamed) {
    std::string error;
    EXPECT_FALSE(AssetWatch::open("/nonexistent/assets", error));
    EXPECT_NE(error.find("cannot watch /nonexistent/assets"), std::string::npos) << error;
}

}  // namespace
