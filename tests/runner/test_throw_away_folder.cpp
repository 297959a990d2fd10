/*
 * Lays out one folder named after an ended process among four that must stay, and checks that the
 * cleanup removes exactly that one and reports a count of 1.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/desktop/ThrowAwayFolder.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    // An ended child keeps its id as a zombie until it is waited for, so without this the id would
    // still count as a live process.
    waitpid(child, nullptr, 0);
    return child;
}
}  // namespace

TEST(ThrowAwayFolder, OnlyFoldersOfRunnersThatNoLongerRunAreRemoved) {
    TempDir temp;
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getpid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"brinefall-run-" + ended + "-Ab12Cd", true},
        {"brinefall-run-" + running + "-Ab12Cd", false},
        {"brinefall-Ab12Cd", false},  // another program's folder of a similar name
        {"brinefall-run-x" + ended + "-Ab12Cd", false},
        {"brinefall-run--Ab12Cd", false},
    };
    for (const auto& c : cases) {
        fs::create_directories(fs::path(temp.path()) / c.name / "game-services");
        // Each folder holds a subfolder and a file, so removing one only works if its contents go
        // too.
        std::ofstream(fs::path(temp.path()) / c.name / "UserSettings.plist") << "<plist/>";
    }
    EXPECT_EQ(brinefall::removeStaleThrowAwayFolders(temp.path()), 1);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(fs::path(temp.path()) / c.name), !c.removed) << c.name;
}
