/*
 * Starts the built runner as a child process through the shell and judges it by exit code, error
 * output, event log and screenshots. The fixture keeps scripts and results in a temporary folder;
 * run() puts the command together and stores the error text of the latest run, replacing that of
 * the one before. The tests compare two equal runs byte for byte, follow a scripted tap into the
 * log, and check how unusable arguments are refused.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class HeadlessRuns : public ::testing::Test {
protected:
    fs::path file(const std::string& name, const std::string& text = "") const {
        // With no text the file is left alone and only its path is answered, so the same call
        // names output files. The temporary stream closes at the end of the statement, so a script
        // is complete before the runner reads it.
        if (!text.empty()) std::ofstream(folder / name) << text;
        return folder / name;
    }

    // Runs the runner with `arguments`; answers its exit code, its error output in `errors`.
    int run(const std::string& arguments) {
        // The arguments reach the shell unquoted, so paths in them must not contain spaces.
        const std::string command = std::string(BRINEFALL_RUNNER) + " " + arguments + " 2>" +
                                    file("stderr.txt").string() + " >/dev/null";
        const int status = std::system(command.c_str());
        errors = fileText(folder / "stderr.txt");
        // system() answers a wait status, not an exit code. -1 stands for a command that did not
        // exit normally and matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Declared before folder, whose initialiser reads it; members are initialised in the order of
    // declaration.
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
        // Frames count from 0, so a run of 60 frames ends with frame 59.
        const std::string last = std::to_string(c.frames - 1);
        for (const char* name : {"a", "b"}) {
            // Each run saves into a folder of its own; the logs must not tell them apart.
            const std::string prefix = (folder / name).string();
            // Stops at the first failed run, since comparing files left by an earlier run would
            // mean nothing.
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
        // Two missing or empty pictures would also compare equal, so one is checked for content.
        EXPECT_FALSE(fileText(file("a-last.png")).empty()) << c.what;
    }
}

TEST_F(HeadlessRuns, AScriptedTapReachesTheDemoButton) {
    const fs::path script = file("tap.txt", kTapAndLeave);
    // Ten frames cover the tap at frames 5 and 6; the script's later events are never reached.
    ASSERT_EQ(run("--demo --headless --frames 10 --size 960x640 --script " + script.string() +
                  " --events " + file("tap.jsonl").string()),
              0)
        << errors;
    const std::string log = fileText(file("tap.jsonl"));
    EXPECT_NE(log.find(R"({"frame":6,"event":"input","kind":"up","id":3,"x":800,"y":520})"),
              std::string::npos)
        << log;
    // The button has to answer in the very frame in which the finger lifts.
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
        {"--frames", 2, "--frames needs a value"},
        {"--help", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), c.exitCode) << c.arguments;
        // Looks for the message anywhere in the error output, so other text may surround it.
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.arguments << "\n" << errors;
    }
}

}  // namespace
