/*
 * Checks how short names become full paths, and how files are read and replaced, using a small
 * fixture tree and temporary folders. The lookup tests change the shared FileUtils through a
 * scoped helper that restores the old settings, so they do not affect each other. Failures are
 * mostly judged twice, by the returned value and by the logged line.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using engine::FileUtils;

namespace {
// Compared as exact text below, so it has to be absolute and normalised already, with no slash at
// the end.
const std::string kRoot = resourceFixture("lookup");
}

TEST(FileLookup, SearchPathsComeBeforeTheRootAndTheRootIsTheFallback) {
    ScopedFileLookup lookup(kRoot, {"Images/sd", "Images/hd"});
    const FileUtils& files = FileUtils::shared();

    // Images/sd has no same.txt, so the search goes on to Images/hd and stops there, although the
    // root has a file of that name too.
    EXPECT_EQ(files.fullPathForFilename("same.txt"), kRoot + "/Images/hd/same.txt");
    EXPECT_EQ(files.fullPathForFilename("root_only.txt"), kRoot + "/root_only.txt");
    EXPECT_EQ(files.fullPathForFilename("Sounds/tap.wav"), kRoot + "/Images/hd/Sounds/tap.wav");
    EXPECT_EQ(files.fullPathForFilename("absent.txt"), "");
    // An empty name must not resolve to the root folder itself.
    EXPECT_EQ(files.fullPathForFilename(""), "");
    // A folder is not a file.
    EXPECT_EQ(files.fullPathForFilename("Images"), "");
}

TEST(FileLookup, ReplacingTheSearchPathsDropsTheOldOnes) {
    ScopedFileLookup lookup(kRoot, {"Images/hd"});
    FileUtils::shared().setSearchPaths({"Images/sd"});
    // Had the old path been kept, the copy in Images/hd would be found. With Images/sd alone the
    // search falls through to the root.
    EXPECT_EQ(FileUtils::shared().fullPathForFilename("same.txt"), kRoot + "/same.txt");
}

TEST(FileLookup, TheRootIsKeptAbsoluteAndNormalised) {
    ScopedFileLookup lookup(kRoot + "/Images/../", {});
    EXPECT_EQ(FileUtils::shared().assetRoot(), kRoot);
    const std::string cwd = std::filesystem::current_path().string();
    // A relative root is joined to the current working directory when it is set.
    FileUtils::shared().setAssetRoot("relative/folder");
    EXPECT_EQ(FileUtils::shared().assetRoot(), cwd + "/relative/folder");
}

TEST(FileLookup, AbsoluteNamesAndSearchPathsAreTakenAsTheyAre) {
    // This root cannot supply a match, so whatever is found comes from the absolute search path or
    // the absolute name.
    ScopedFileLookup lookup("/nonexistent", {kRoot + "/Images/hd"});
    const FileUtils& files = FileUtils::shared();
    EXPECT_EQ(files.fullPathForFilename("same.txt"), kRoot + "/Images/hd/same.txt");
    EXPECT_EQ(files.fullPathForFilename(kRoot + "/root_only.txt"), kRoot + "/root_only.txt");
    // An absolute name is still checked for existence, not just handed back.
    EXPECT_EQ(files.fullPathForFilename(kRoot + "/absent.txt"), "");
}

TEST(FileLookup, NotFoundMessageNamesTheFileAndWhereItWasSought) {
    ScopedFileLookup lookup(kRoot, {"Images/hd"});
    LogCapture log;
    FileUtils::shared().logNotFound("Sounds/none.wav", "effect");
    EXPECT_TRUE(log.has({"Sounds/none.wav", "effect not found", "\"Images/hd\"", kRoot}));
}

TEST(FileRead, ReadsWholeFilesAndReportsMissingOnes) {
    LogCapture log;
    const auto bytes = FileUtils::shared().readFile(kRoot + "/Images/hd/same.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "hd\n");

    EXPECT_FALSE(FileUtils::shared().readFile(kRoot + "/absent.txt"));
    EXPECT_TRUE(log.has({kRoot + "/absent.txt", "No such file"}));
}

TEST(FileRead, ALimitReadsOnlyTheFirstBytes) {
    TempDir temp;
    const std::string path = temp.file("big.bin");
    std::string text;
    for (int k = 0; k < 20000; ++k) text += std::to_string(k);  // several read chunks
    writeText(path, text);
    // The numbers 0 to 19999 written end to end make 88,890 bytes, so 65536 and 65537 both cut
    // inside the text. The last limit is one past the end and must give the whole file, just as
    // substr clamps. A limit of 0 is a successful read of nothing, not a read without limit.
    for (std::size_t limit : {std::size_t(0), std::size_t(3), std::size_t(65536),
                              std::size_t(65537), text.size(), text.size() + 1}) {
        const auto bytes = FileUtils::shared().readFile(path, limit);
        ASSERT_TRUE(bytes) << limit;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text.substr(0, limit)) << limit;
    }
}

// The slash stays so that a file name can be appended directly; a bare name gives an empty string,
// which keeps the joined path relative.
TEST(FilePaths, DirectoryOfKeepsTheTrailingSlash) {
    EXPECT_EQ(FileUtils::directoryOf("a/b/c.plist"), "a/b/");
    EXPECT_EQ(FileUtils::directoryOf("/c.plist"), "/");
    EXPECT_EQ(FileUtils::directoryOf("c.plist"), "");
}

TEST(FileWrite, AtomicWriteReplacesTheFileAndCreatesItsFolder) {
    TempDir temp;
    const std::string path = temp.file("deeper/store.txt");
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "first"));
    ASSERT_TRUE(FileUtils::shared().writeFileAtomically(path, "second"));
    EXPECT_EQ(fileText(path), "second");
    // The text goes into this temporary name first and then takes the place of the real file, so
    // nothing may be left under it after a success.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FileWrite, FailedWriteLeavesTheOldFileAndSaysWhy) {
    TempDir temp;
    const std::string path = temp.file("store.txt");
    writeText(path, "old");
    // The temporary name taken by a folder makes the write fail even for root.
    std::filesystem::create_directory(path + ".tmp");
    LogCapture log;
    EXPECT_FALSE(FileUtils::shared().writeFileAtomically(path, "new"));
    // The failure happens at the temporary file, before the real one is touched, so the old text
    // survives.
    EXPECT_EQ(fileText(path), "old");
    EXPECT_TRUE(log.has({path, "not saved", "unchanged"}));
}
