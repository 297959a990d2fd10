#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRuns : public ::testing::Test {
protected:
    fs::path file(const std::string& name, const std::string& text = "") const {
        if (!text.empty()) std::ofstream(folder / name) << text;
        return folder / name;
    }

    // Runs the runner with `arguments`; answers its exit code, its error output in `errors`.
    int run(const std::string& arguments) {
        const std::string command = std::string(BRINEFALL_RUNNER) + " " + arguments + " 2>" +
                                    file("stderr.txt").string() + " >/dev/null";
        const int status = std::system(command.c_str());
        errors = fileText(folder / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDir temp;
    fs::path folder = temp.path();
    std::string errors;
};

// The demo button sits at (400, 60) points: pixel (800, 520) of a 960 x 640 frame.
const char* const kTapAndLeave =
    "# tap, then leave and come back (the game saves its progress)\n"
    "5 down 3 800 520\n"
    "6 up 3 800 520\n"
    "40 background\n"
    "45 foreground\n";

TEST_F(HeadlessRuns, SameSeedAndScriptGiveTheSameLogAndPictures) {
    const fs::path script = file("tap.txt", kTapAndLeave);
    const struct {
        const char* what;
        std::string program;
        long frames;
    } cases[] = {
        {"demo", "--demo", 60},
        {"game", std::string("--assets ") + BRINEFALL_ASSETS, 600},
    };
    for (const auto& c : cases) {
        const std::string last = std::to_string(c.frames - 1);
        for (const char* name : {"a", "b"}) {
            // Each run saves into a folder of its own; the logs must not tell them apart.
            const std::string prefix = (folder / name).string();
            ASSERT_EQ(
                run(c.program + " --headless --frames " + std::to_string(c.frames) +
                    " --size 960x640 --seed 1234 --script " + script.string() + " --user-data " +
                    prefix + "-user --events " + prefix + ".jsonl --screenshot 6:" + prefix +
                    "-6.png --screenshot " + last + ":" + prefix + "-last.png"),
                0)
                << c.what << "\n"
                << errors;
        }
        EXPECT_EQ(fileText(file("a.jsonl")), fileText(file("b.jsonl"))) << c.what;
        EXPECT_EQ(fileText(file("a-6.png")), fileText(file("b-6.png"))) << c.what;
        EXPECT_EQ(fileText(file("a-last.png")), fileText(file("b-last.png"))) << c.what;
        EXPECT_FALSE(fileText(file("a-last.png")).empty()) << c.what;
    }
}

TEST_F(HeadlessRuns, AScriptedTapReachesTheDemoButton) {
    const fs::path script = file("tap.txt", kTapAndLeave);
    ASSERT_EQ(run("--demo --headless --frames 10 --size 960x640 --script " + script.string() +
                  " --events " + file("tap.jsonl").string()),
              0)
        << errors;
    const std::string log = fileText(file("tap.jsonl"));
    EXPECT_NE(log.find(R"({"frame":6,"event":"input","kind":"up","id":3,"x":800,"y":520})"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(R"({"frame":6,"event":"log","text":"demo: button pressed"})"),
              std::string::npos)
        << log;
}

TEST_F(HeadlessRuns, BadInputStopsWithANamedReason) {
    const fs::path badScript = file("bad.txt", "1 down 1 10 10\n2 wiggle 1\n");
    const struct {
        std::string arguments;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--headless --demo --frames 5 --script " + badScript.string(), 2,
         badScript.string() + ":2: unknown event 'wiggle'"},
        {"--headless --demo --frames 5 --script " + (folder / "none.txt").string(), 2,
         (folder / "none.txt").string() + ": cannot read"},
        {"--headless --frames 5 --assets " + (folder / "nowhere").string(), 2,
         "--assets " + (folder / "nowhere").string() + ": no such folder"},
        {"--headless --demo --frames 5 --events " + (folder / "no/such/dir.jsonl").string(), 2,
         (folder / "no/such/dir.jsonl").string() + ": cannot write the event log"},
        {"--headless --frames 5 --assets " BRINEFALL_ASSETS " --host-jar " +
             (folder / "none.jar").string(),
         2, "the host class's jar " + (folder / "none.jar").string() + " does not exist"},
        {"--frames", 2, "--frames needs a value"},
        {"--headless --replay " + file("old.replay", "brinefall-replay 0\n").string(), 2,
         "cannot replay " + (folder / "old.replay").string() +
             ":1: replay format version 0; this runner reads version 1"},
        {"--replay " + (folder / "old.replay").string() + " --size 10x10", 2,
         "--replay brings its own size, seed, steps, input, start and saved data: drop --size"},
        {"--help", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.exitCode) << c.arguments;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.arguments << "\n" << errors;
    }
}

// The game services answer from the runner's JVM; without it the calls only show in the log.
TEST_F(HeadlessRuns, HostServicesRunInTheJvmOrOnlyShowInTheLog) {
    const struct {
        std::string option;
        bool hostAnswers;
    } cases[] = {{"", true}, {"--no-jvm", false}};
    for (const auto& c : cases) {
        const fs::path events = file("host" + c.option + ".jsonl");
        ASSERT_EQ(
            run(c.option + " --headless --frames 30 --assets " BRINEFALL_ASSETS " --user-data " +
                file("user" + c.option).string() + " --events " + events.string()),
            0)
            << c.option << "\n"
            << errors;
        const std::string log = fileText(events);
        EXPECT_NE(log.find(R"("event":"host_call","method":"notifyFinishedSpriteLoad"})"),
                  std::string::npos)
            << c.option << "\n"
            << log;
        EXPECT_EQ(log.find("(no host VM)") == std::string::npos, c.hostAnswers) << c.option;
        EXPECT_EQ(log.find("JVM started") != std::string::npos, c.hostAnswers) << c.option;
    }
}

TEST_F(HeadlessRuns, CheckConfigReportsOnTheAssetsAndAnswersItsStatus) {
    const struct {
        std::string arguments;
        int exitCode;
        std::string output;
    } cases[] = {
        {"check-config --assets " BRINEFALL_ASSETS, 0,
         "configuration check: 0 errors, 0 warnings\n"},
        {"check-config --size 10x10", 2, ""},
    };
    for (const auto& c : cases) {
        const std::string out = file("check.txt").string();
        const int status = std::system(
            (std::string(BRINEFALL_RUNNER) + " " + c.arguments + " >" + out + " 2>/dev/null")
                .c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << c.arguments;
        const std::string report = fileText(out);
        EXPECT_EQ(report.substr(report.rfind('\n', report.size() - 2) + 1), c.output)
            << c.arguments << "\n"
            << report;
    }
}

// The bot plays twice on one user-data folder, the second time from the coins the first saved
// on leaving (the pickups' coin totals show them); the practice run fights a boss from
// scripted touches. Each replay starts from the saved data copied into the replay file.
TEST_F(HeadlessRuns, ARecordedRunReplaysToTheSameEventLog) {
    const std::string user = file("user").string();
    const fs::path leave = file("leave.txt", "2990 background\n");
    const fs::path beside = file("beside.txt", "700 down 1 400 600\n760 up 1 400 600\n");
    const fs::path fight = file("fight.txt",
                                "10 down 1 300 400\n40 move 1 300 200\n60 down 2 1200 400\n"
                                "900 up 2 1200 400\n901 up 1 300 200\n");
    const struct {
        const char* name;
        std::string options;
        const char* mustShow;
        bool fromSavedData;
    } cases[] = {
        {"bot-first",
         "--bot --frames 3000 --seed 3 --user-data " + user + " --script " + leave.string(),
         R"("event":"kill")", false},
        {"bot-again", "--bot --frames 3000 --seed 4 --user-data " + user, R"("event":"kill")",
         true},
        // The script's touch 1 comes down while the bot's fingers are down.
        {"bot-beside-a-script", "--bot --frames 1500 --seed 5 --script " + beside.string(),
         R"("event":"input","kind":"down","id":1,)", false},
        {"practice", "--practice-boss 1 --frames 1200 --script " + fight.string(),
         R"("event":"practice_boss","kind":1)", false},
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        const std::string recorded = file(name + "-recorded.jsonl").string();
        const std::string replayed = file(name + "-replayed.jsonl").string();
        const std::string replay = file(name + ".replay").string();
        ASSERT_EQ(run("--headless --assets " BRINEFALL_ASSETS " " + c.options + " --record " +
                      replay + " --events " + recorded),
                  0)
            << name << "\n"
            << errors;
        ASSERT_EQ(run("--headless --assets " BRINEFALL_ASSETS " --replay " + replay + " --events " +
                      replayed),
                  0)
            << name << "\n"
            << errors;
        const std::string log = fileText(recorded);
        EXPECT_NE(log.find(c.mustShow), std::string::npos) << name;
        EXPECT_EQ(fileText(replay).find("\nfile UserSettings.plist ") != std::string::npos,
                  c.fromSavedData)
            << name;
        EXPECT_EQ(log, fileText(replayed)) << name;
    }
}

// The lines of a log with one of these events, in order, without their frames.
std::vector<std::string> linesWith(const std::string& log, const std::vector<std::string>& events) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        for (const std::string& event : events)
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos)
                found.push_back(line.substr(line.find(",\"event\"") + 1));
    return found;
}

std::string keyScript(const std::vector<std::pair<long, std::string>>& presses) {
    std::string script;
    for (const auto& [frame, key] : presses)
        script += std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 1) +
                  " key " + key + " up\n";
    return script;
}

// From the main menu into a run and back with keys alone, on the keyboard and on a game
// controller alike: Enter shows the focus and presses start, then play; P pauses and
// resumes, a lost focus pauses and Escape resumes; after the game over Escape closes the
// achievement popup, leaves the game-over screen and the character selection.
TEST_F(HeadlessRuns, KeysAlonePlayFromTheMainMenuThroughARunAndBack) {
    const struct {
        const char* name;
        const char *accept, *pause, *back;
    } controls[] = {{"keyboard", "return", "p", "back"},
                    {"gamepad", "pad_a", "pad_start", "pad_b"}};
    const std::vector<std::string> expected = {
        R"("event":"scene_push","layer":"MainMenu"})",
        R"("event":"scene_push","layer":"CharacterMenu"})",
        R"("event":"scene_push","layer":"GameFieldBaseScene"})",
        R"("event":"run_paused"})",
        R"("event":"run_resumed"})",
        R"("event":"run_paused"})",
        R"("event":"run_resumed"})",
        // Nobody fires: no kills (resting bullets once scored two here).
        R"("event":"game_over","distance":169,"kills":0,"coins":2,"bosses":0})",
        R"("event":"scene_pop","layer":"GameFieldBaseScene","running":"CharacterMenu"})",
        R"("event":"scene_pop","layer":"CharacterMenu","running":"MainMenu"})",
    };
    for (const auto& c : controls) {
        const std::string script =
            keyScript({{20, c.accept},
                       {30, c.accept},
                       {40, c.accept},
                       {50, c.accept},
                       {100, c.pause},
                       {110, c.pause}}) +
            "120 focus_lost\n" +
            keyScript({{130, c.back}, {2300, c.back}, {2400, c.back}, {2500, c.back}});
        const fs::path events = file(std::string(c.name) + ".jsonl");
        ASSERT_EQ(run("--headless --frames 2600 --assets " BRINEFALL_ASSETS " --script " +
                      file(std::string(c.name) + ".txt", script).string() + " --events " +
                      events.string()),
                  0)
            << c.name << "\n"
            << errors;
        EXPECT_EQ(linesWith(fileText(events),
                            {"scene_push", "scene_pop", "run_paused", "run_resumed", "game_over"}),
                  expected)
            << c.name;
    }
}

// The player may turn the pause on focus loss off; the choice is kept for later runs.
TEST_F(HeadlessRuns, LosingTheFocusPausesARunUnlessTurnedOff) {
    const std::string user = file("user").string();
    const std::string script =
        file("focus.txt",
             keyScript({{20, "return"}, {30, "return"}, {40, "return"}, {50, "return"}}) +
                 "100 focus_lost\n")
            .string();
    const struct {
        const char* option;
        bool pauses;
    } cases[] = {{"", true}, {"--focus-pause off", false}, {"", false}, {"--focus-pause on", true}};
    int n = 0;
    for (const auto& c : cases) {
        const fs::path events = file("focus" + std::to_string(n++) + ".jsonl");
        ASSERT_EQ(
            run(std::string("--headless --frames 120 --assets " BRINEFALL_ASSETS " ") + c.option +
                " --user-data " + user + " --script " + script + " --events " + events.string()),
            0)
            << c.option << "\n"
            << errors;
        EXPECT_EQ(
            fileText(events).find(R"({"frame":100,"event":"run_paused"})") != std::string::npos,
            c.pauses)
            << n << ": '" << c.option << "'";
    }
}

// Start, continue on the character selection, then let the character sit until a run ends.
// The desktop services' JVM answers the rating step between frames; without the JVM the
// runner answers it the same way, so the game-over buttons come alive in both.
TEST_F(HeadlessRuns, TheHostAnswersAGameOverBetweenFrames) {
    const fs::path script = file("run.txt",
                                 "30 down 1 640 461\n31 up 1 640 461\n"
                                 "100 down 1 1126 619\n101 up 1 1126 619\n");
    for (const char* option : {"", "--no-jvm"}) {
        SCOPED_TRACE(option);
        const fs::path events = file(std::string("run") + option + ".jsonl");
        ASSERT_EQ(run(std::string("--headless --frames 12000 --size 1280x720 --assets ") +
                      BRINEFALL_ASSETS + " " + option + " --script " + script.string() +
                      " --events " + events.string()),
                  0)
            << errors;
        const std::string log = fileText(events);
        const std::size_t rate = log.find(R"("event":"host_call","method":"rateApp"})");
        ASSERT_NE(rate, std::string::npos) << "no game over";
        const std::size_t answer =
            log.find(R"("event":"host_callback","method":"doneRateAction"})");
        ASSERT_NE(answer, std::string::npos) << "the rating step never ended";
        const auto frameOf = [&](std::size_t at) {
            const std::size_t line = log.rfind("{\"frame\":", at);
            return std::stol(log.substr(line + 9));
        };
        EXPECT_EQ(frameOf(answer), frameOf(rate) + 1) << "answered inside the frame that asked";
    }
}

}  // namespace

// A run stopped by a signal ends as a quit does: its throw-away folder goes with it, and the
// exit status says it was stopped. A folder a killed runner left is cleaned at the next start.
// The run is a replay in a window, which keeps to the real clock: ten recorded frames whose
// end line claims two million (the checksum covers only the lines before it).
TEST_F(HeadlessRuns, AStoppedRunLeavesNoTemporaryFolder) {
    const fs::path recording = file("ten.replay");
    ASSERT_EQ(run("--demo --headless --size 160x120 --frames 10 --record " + recording.string()), 0)
        << errors;
    std::string replay = fileText(recording);
    replay.replace(replay.rfind("end 10 "), 7, "end 2000000 ");
    file("long.replay", replay);
    const fs::path temporary = folder / "tmp";
    fs::create_directories(temporary / "brinefall-run-999999999-Zz0000");
    const std::string command = "TMPDIR=" + temporary.string() +
                                " timeout --preserve-status -s TERM 2 " + BRINEFALL_RUNNER +
                                " --replay " + (folder / "long.replay").string() + " 2>" +
                                file("stderr.txt").string() + " >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << fileText(folder / "stderr.txt");
    EXPECT_TRUE(fs::is_empty(temporary)) << fs::begin(fs::directory_iterator(temporary))->path();
}
