/*
 * Checks how the runner's command line becomes options, and the exact message for each mistake.
 * Parsing takes the arguments without the program name and answers the options, an error text that
 * is empty on success, and a flag for help. Some rules concern one value, such as its range, and
 * others concern options that need or exclude each other. The messages are compared in full, so a
 * change of wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/RunnerOptions.h"

namespace {

using brinefall::parseOptions;
using brinefall::WatchMode;
using Args = std::vector<std::string>;

TEST(RunnerOptions, HeadlessRunWithEverything) {
    const auto parsed = parseOptions({"--headless",  "--frames",     "36000",
                                      "--size",      "800x480",      "--dt",
                                      "0.02",        "--seed",       "42",
                                      "--script",    "s.txt",        "--screenshot",
                                      "0:first.png", "--screenshot", "35999:last.png",
                                      "--events",    "e.jsonl",      "--assets",
                                      "a",           "--user-data",  "u",
                                      "--frame-cpu", "f.txt"});
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_TRUE(o.headless);
    // The frame count is optional, hence the dereference: a window run may leave it out, as the
    // next test shows.
    EXPECT_EQ(*o.frames, 36000);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_DOUBLE_EQ(o.seed, 42.0);
    EXPECT_EQ(o.scriptPath, "s.txt");
    // A repeated --screenshot adds to the list in the order given. Frames count from 0, so 35999
    // is the last one that a run of 36000 can capture.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 35999);
    EXPECT_EQ(o.screenshots[1].path, "last.png");
    EXPECT_EQ(o.eventsPath, "e.jsonl");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.userDataDir, "u");
    EXPECT_EQ(o.frameCpuPath, "f.txt");
}

TEST(RunnerOptions, WindowDefaults) {
    const auto parsed = parseOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_EQ(parsed.options.width, 1280);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_DOUBLE_EQ(parsed.options.dt, 1.0 / 60.0);
}

TEST(RunnerOptions, WatchRestartsOrKeepsTheRun) {
    EXPECT_EQ(parseOptions({}).options.watch, WatchMode::Off);
    EXPECT_EQ(parseOptions({"--watch"}).options.watch, WatchMode::RestartRun);
    // Watching is allowed in a headless run too, which needs its frame count here as anywhere.
    const auto kept = parseOptions({"--headless", "--frames", "9", "--watch=keep"});
    ASSERT_EQ(kept.error, "");
    EXPECT_EQ(kept.options.watch, WatchMode::KeepRun);
}

TEST(RunnerOptions, HelpWinsOverTheRest) {
    // Help is noticed even after other options, so its place on the line does not matter.
    EXPECT_TRUE(parseOptions({"--frames", "3", "--help"}).helpRequested);
    EXPECT_TRUE(parseOptions({"-h"}).helpRequested);
}

TEST(RunnerOptions, BadOptionsAreNamed) {
    // Rows that test a value include whatever else it needs: --dt 0 comes with --headless and
    // --frames, or the missing partner would be reported instead. Limits are tried just outside:
    // 2160001 frames where 2160000 is the most, and a screenshot of frame 10 in a run of 10, whose
    // last frame is 9. A --frames without its value is reported as such, before the rule that
    // --headless needs it. The only form of --watch with a value is "=keep"; restarting is what
    // plain --watch means, so "=restart" is unknown.
    const struct {
        Args args;
        const char* error;
    } cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen' (see --help)"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--size", "1280"}, "--size wants WIDTHxHEIGHT in pixels (e.g. 1280x720), got '1280'"},
        {{"--size", "0x720"}, "--size wants WIDTHxHEIGHT in pixels (e.g. 1280x720), got '0x720'"},
        {{"--size", "12x7x2"}, "--size wants WIDTHxHEIGHT in pixels (e.g. 1280x720), got '12x7x2'"},
        {{"--frames", "-5"}, "--frames wants a whole number up to 2160000, got '-5'"},
        {{"--frames", "2160001"}, "--frames wants a whole number up to 2160000, got '2160001'"},
        {{"--headless", "--frames", "9", "--dt", "0"},
         "--dt wants seconds per frame above 0 and at most 1, got '0'"},
        {{"--headless", "--frames", "9", "--seed", "soon"},
         "--seed wants seconds (0 or more), got 'soon'"},
        {{"--seed", "3"}, "--seed and --dt need --headless (a window runs on the real clock)"},
        {{"--screenshot", "10"}, "--screenshot wants FRAME:FILE.png, got '10'"},
        {{"--screenshot", "10:shot.jpg"}, "--screenshot wants FRAME:FILE.png, got '10:shot.jpg'"},
        {{"--screenshot", "x:shot.png"}, "--screenshot wants FRAME:FILE.png, got 'x:shot.png'"},
        {{"--headless", "--frames", "10", "--screenshot", "10:s.png"},
         "--screenshot 10:s.png is past the last frame 9"},
        {{"--watch", "--demo"}, "--watch needs the game, not --demo"},
        {{"--watch=keep", "--record", "r.replay"},
         "--watch changes the content while playing: it cannot be recorded"},
        {{"--replay", "r.replay", "--watch"},
         "--replay brings its own size, seed, steps, input, start and saved data: drop --watch"},
        {{"--watch=restart"}, "unknown option '--watch=restart' (see --help)"},
    };
    // The first argument labels a failure, so every row needs at least one.
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args[0];
}

}  // namespace
