#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestFiles.h"

// The runner's own screens over the game, in whole runs: the quit dialog, the services
// screens, the notes, and a window run on SDL's offscreen driver.
namespace {

namespace fs = std::filesystem;

// At 1280 x 720 pixels: the main menu's start, achievements and leaderboard buttons, and the
// character selection's continue button.
const char* const kStart = "640 461";
const char* const kAchievements = "1100 660";
const char* const kLeaderboard = "1203 660";
const char* const kContinue = "1126 619";

class RunnerScreens : public ::testing::Test {
protected:
    fs::path file(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    // Runs the runner at 1280 x 720 with `script`; answers its exit code and keeps its log.
    int run(const std::string& options, const std::string& script, const std::string& prefix = "") {
        const fs::path events = folder / "events.jsonl";
        const std::string command =
            prefix + " " + BRINEFALL_RUNNER + " " + options + " --size 1280x720 --assets " +
            BRINEFALL_ASSETS + " --user-data " + userData.string() + " --script " +
            file("script.txt", script).string() + " --events " + events.string() +
            " >/dev/null 2>" + (folder / "stderr.txt").string();
        const int status = std::system(command.c_str());
        log = fileText(events);
        errors = fileText(folder / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    static std::string tap(int frame, const char* at) {
        return std::to_string(frame) + " down 1 " + at + "\n" + std::to_string(frame + 1) +
               " up 1 " + at + "\n";
    }
    static std::string key(int frame, const char* name) {
        return std::to_string(frame) + " key " + name + " down\n" + std::to_string(frame + 1) +
               " key " + name + " up\n";
    }

    TempDir temp;
    fs::path folder = temp.path();
    fs::path userData = folder / "user";
    std::string log;
    std::string errors;
};

// Esc, right, Enter: the game saves and ends before the frames it was given.
TEST_F(RunnerScreens, TheQuitDialogSavesAndEndsTheGame) {
    ASSERT_EQ(run("--headless --no-jvm --frames 300",
                  key(30, "back") + key(40, "right") + key(50, "return")),
              0)
        << errors;
    EXPECT_TRUE(logged(R"({"frame":30,"event":"host_overlay","screen":"quit_dialog"})")) << log;
    EXPECT_TRUE(logged(R"("event":"settings_flush")")) << "the progress is saved";
    EXPECT_FALSE(logged(R"({"frame":60,)")) << "the game went on after quit";
}

TEST_F(RunnerScreens, TheServicesButtonsOpenTheHostsScreens) {
    fs::create_directories(userData / "game-services");
    std::ofstream(userData / "game-services" / "leaderboard.txt") << "980\n512\n";
    ASSERT_EQ(run("--headless --frames 120", tap(30, kLeaderboard) + tap(50, "100 100") +
                                                 tap(70, kAchievements) + key(90, "back") +
                                                 key(100, "m")),
              0)
        << errors;
    EXPECT_TRUE(logged(R"({"frame":31,"event":"host_overlay","screen":"leaderboard"})")) << log;
    EXPECT_TRUE(logged(R"({"frame":71,"event":"host_overlay","screen":"achievements"})")) << log;
    EXPECT_TRUE(logged(R"({"frame":100,"event":"host_overlay","screen":"note","text":"Muted"})"))
        << log;
    EXPECT_FALSE(logged("quit_dialog")) << "Back closed the screen and asked nothing";
}

// SDL's offscreen driver returns from every swap at once; the loop still keeps its pace, so
// a window run gets from the splash into a run as a player's does.
TEST_F(RunnerScreens, AWindowRunOnTheOffscreenDriverReachesARun) {
    ASSERT_EQ(run("--no-jvm --frames 160", tap(30, kStart) + tap(100, kContinue),
                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy"),
              0)
        << errors;
    EXPECT_TRUE(logged(R"("event":"scene_push","layer":"GameFieldBaseScene"})")) << log;
}

}  // namespace
