/*
 * Runs the real runner as a child process on a private copy of the shipped assets, changes files
 * in that copy during the run and judges the result from the event log and the error output. The
 * fixture makes the copy, start() launches the child and TearDown stops it. waitFor polls the log
 * and returns a line index, which the tests hand to the next search, so events have to appear in
 * the expected order. The edits come from gameInfo(), whose base speed shows up again as the speed
 * of spawned obstacles.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The runner watching a copy of the shipped content, headless with the bot playing; the
// event log read as it grows.
class WatchedRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(BRINEFALL_ASSETS, assets, fs::copy_options::recursive);
        // Kept in memory before any edit, so each gameInfo() call starts from the shipped text and
        // edits do not pile up.
        shippedGameInfo = fileText(assets + "/GameInfo.plist");
    }

    void TearDown() override {
        // With no child started the pid is still 0, and kill(0, ...) would signal the test's own
        // process group.
        if (runner <= 0) return;
        kill(runner, SIGTERM);
        int status = 0;
        // Reaps the child and makes sure it has ended before the temporary folder goes away with
        // the fixture's members.
        waitpid(runner, &status, 0);
    }

    void start(const char* watch) {
        std::vector<std::string> words = {BRINEFALL_RUNNER,
                                          "--assets",
                                          assets,
                                          "--headless",
                                          "--no-jvm",
                                          "--bot",
                                          "--seed",
                                          "1",
                                          "--frames",
                                          "7200",
                                          watch,
                                          "--events",
                                          temp.file("events.jsonl")};
        // The pointers lead into the strings of `words`, which must stay alive and unchanged until
        // posix_spawn returns. The closing null pointer ends the list.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        // Standard output is dropped; the error output goes to a file that waitFor prints on a
        // timeout and the first test searches.
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, temp.file("stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&runner, argv[0], &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
    }

    // The index of the first event line from `from` on that matches, waiting for it.
    std::size_t waitFor(const std::string& pattern, std::size_t from) {
        // Matching is a search within the line, so a pattern may name just a part of it. The line
        // at `from` itself is included. After 30 seconds the test is marked failed but goes on,
        // and the result is the line count, an index past the end: compare it with lines().size()
        // before using it as an index.
        const std::regex wanted(pattern);
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            // The whole log is read anew on each round; an index stays valid between rounds
            // because lines are only added at the end.
            const std::vector<std::string> now = lines();
            for (std::size_t i = from; i < now.size(); ++i)
                if (std::regex_search(now[i], wanted)) return i;
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "no event like " << pattern << " after line " << from << "\n"
                      << fileText(temp.file("stderr.txt"));
        return lines().size();
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        std::istringstream text(fileText(temp.file("events.jsonl")));
        // The runner may be in the middle of writing the last line. Without its closing brace that
        // line is left out and picked up by a later read.
        for (std::string line; std::getline(text, line);)
            if (!line.empty() && line.back() == '}') found.push_back(line);
        return found;
    }

    // The shipped GameInfo.plist with every obstacle kind's base speed set to `speed`, and
    // obstacle 0 flying `trajectory`.
    std::string gameInfo(const char* speed, int trajectory = 1) const {
        std::string text = shippedGameInfo;
        // Limits the edits to the obstacle list, which runs from its key to the next closing array
        // tag, so the same keys elsewhere in the file keep their values.
        const std::size_t begin = text.find("<key>GFO_Obstacles</key>");
        const std::size_t end = text.find("</array>", begin);
        std::string section = text.substr(begin, end - begin);
        // The group is written $01 because the speed's digits follow directly: "$01" + "7" is
        // group 1 and then a 7, while "$17" would be read as group 17.
        section =
            std::regex_replace(section, std::regex("(<key>OB_BaseSpeed</key>\\s*<string>)[^<]*"),
                               std::string("$01") + speed);
        // Replacing the first match alone changes obstacle 0 and leaves the other kinds'
        // trajectories as shipped.
        section = std::regex_replace(
            section, std::regex("(<key>OB_Trajectory</key>\\s*<string>)[^<]*"),
            "$01" + std::to_string(trajectory), std::regex_constants::format_first_only);
        return text.replace(begin, end - begin, section);
    }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the full text is handed over
        // before the function returns.
        std::ofstream(assets + "/" + name, std::ios::binary) << text;
    }

    // Must stay above `assets`, whose initializer uses it: members are initialized in the order of
    // their declaration.
    TempDir temp;
    std::string assets = temp.file("assets");
    std::string shippedGameInfo;
    pid_t runner = 0;
};

// Counts matching lines from index `from` on, the line at `from` included; a line counts once
// however often the pattern occurs in it.
std::size_t countFrom(const std::vector<std::string>& lines, std::size_t from,
                      const std::string& pattern) {
    const std::regex wanted(pattern);
    std::size_t count = 0;
    for (std::size_t i = from; i < lines.size(); ++i) count += std::regex_search(lines[i], wanted);
    return count;
}

// The word boundary keeps a longer number such as 4000 from matching. By the speed rule, base
// speed 7 gives 400 and base speed 8 gives 8 x 50 + 50 = 450.
const char* const kSpawnAt400 = R"("event":"obstacle_spawned".*"speed":400\b)";
const char* const kSpawnAt450 = R"("event":"obstacle_spawned".*"speed":450\b)";

TEST_F(WatchedRun, ChangedContentReachesTheRunningGameAndBrokenContentDoesNot) {
    start("--watch=keep");
    std::size_t at = waitFor(R"("event":"obstacle_spawned")", 0);

    // Base speed 7 flies at 7 x 50 + 50 points a second.
    write("GameInfo.plist", gameInfo("7"));
    at = waitFor(R"("event":"content_reloaded","files":"GameInfo.plist".*"run":"keep")", at);
    const std::size_t spawn = waitFor(R"("event":"obstacle_spawned")", at);
    // Stops here if the wait timed out, since the next line indexes with `spawn`.
    ASSERT_LT(spawn, lines().size());
    EXPECT_NE(lines()[spawn].find("\"speed\":400"), std::string::npos) << lines()[spawn];

    // Writes the same bytes back: a reload is expected for the write itself, even though the
    // content is equal. The text is read before write() empties the file.
    write("Images/hd/animation1.plist", fileText(assets + "/Images/hd/animation1.plist"));
    at = waitFor(R"("event":"content_reloaded","files":"Images/hd/animation1.plist")", spawn);
    at = waitFor(kSpawnAt400, at);  // the kinds' frames come from the sheets loaded again

    // Obstacle kinds may not fly a kind that needs a place to start from.
    write("GameInfo.plist", gameInfo("9", 8));
    at = waitFor(R"("event":"content_rejected","files":"GameInfo.plist","errors":[1-9])", at);
    at = waitFor(kSpawnAt400, at);  // the old content plays on
    EXPECT_NE(fileText(temp.file("stderr.txt")).find("GFO_Obstacles[0].OB_Trajectory"),
              std::string::npos);

    // An editor's save: the new text to a file beside, renamed over the old one.
    const std::size_t beforeSave = lines().size();
    write("GameInfo.plist.saving", gameInfo("8"));
    fs::rename(assets + "/GameInfo.plist.saving", assets + "/GameInfo.plist");
    at = waitFor(kSpawnAt450, beforeSave);
    std::this_thread::sleep_for(500ms);  // longer than a burst's quiet time
    const std::vector<std::string> after = lines();
    // The write beside and the rename must come out as a single reload that names the final file
    // alone.
    EXPECT_EQ(countFrom(after, beforeSave, R"("event":"content_reloaded")"), 1u);
    EXPECT_EQ(countFrom(after, beforeSave, R"("files":"GameInfo.plist")"), 1u);
    // Counted from the first spawn at 450: once the new speed is seen, the old one must not
    // return.
    EXPECT_EQ(countFrom(after, at, kSpawnAt400), 0u);
}

TEST_F(WatchedRun, ARunRestartsWithChangedContent) {
    start("--watch");
    std::size_t at = waitFor(R"("event":"obstacle_spawned")", 0);
    write("GameInfo.plist", gameInfo("7"));
    // The searches run forward, so the scene's replacement must be logged before the reload is
    // reported, and the spawn checked below belongs to the restarted run.
    at = waitFor(R"("event":"scene_replace","layer":"GameFieldBaseScene")", at);
    at =
        waitFor(R"("event":"content_reloaded".*"screen":"GameFieldBaseScene","run":"restart")", at);
    at = waitFor(R"("event":"obstacle_spawned")", at);
    ASSERT_LT(at, lines().size());
    EXPECT_NE(lines()[at].find("\"speed\":400"), std::string::npos) << lines()[at];
}

}  // namespace
