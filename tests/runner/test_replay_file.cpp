/*
 * Records a short run to a file, parses the file again and checks that nothing was lost, then
 * damages the text in many ways and checks the refusals. A recorder is opened with the start
 * state, given each frame's step and events in order, told the frame count and destroyed before
 * the file is read. Steps and events come back as separate lists, the steps through a StepPlayer.
 * Floats are compared exactly, because a replay has to feed the game the very same numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/ReplayRecorder.h"
#include "tests/support/TestFiles.h"

namespace {

using brinefall::HostEvent;
using brinefall::ReplayFile;
using brinefall::ReplayRecorder;
using Kind = HostEvent::Kind;

HostEvent key(Kind kind, const char* name) {
    HostEvent event = HostEvent::plain(kind);
    event.key = name;
    return event;
}

// A recording with every kind of line: saved files (one empty, one binary), a step change,
// fractional touch positions, keys, focus, lifecycle and a quit.
std::string recordSample(const TempDir& temp) {
    ReplayRecorder::Start start;
    start.seed = 1766498700.123456789;
    start.width = 960;
    start.height = 640;
    start.start.practiceBoss = 3;
    // The length 18 is given because the text holds a zero byte: 7 for the opening tag, 3 for the
    // zero, 0xff and newline, and 8 for the closing tag. These are bytes that a line-based file
    // could not carry as they are.
    start.savedFiles = {{"UserSettings.plist", std::string("<plist>\0\xff\n</plist>", 18)},
                        {"game-services/popups-off.txt", ""}};
    std::string error;
    // A failed open answers null and fills in the error. EXPECT is used since gtest's ASSERT
    // macros work only in functions that return void.
    auto recorder = ReplayRecorder::open(temp.file("run.replay"), start, error);
    EXPECT_TRUE(recorder) << error;
    recorder->record(0, 1.0f / 60.0f, {});
    // 0.1f has no exact decimal form; the file holds it as 0.100000001, enough digits to get the
    // same float back. The damage test below searches for that text.
    recorder->record(1, 1.0f / 60.0f, {HostEvent::touch(Kind::TouchDown, 0, 10.25f, 0.1f)});
    recorder->record(
        2, 0.031f,
        {HostEvent::touch(Kind::TouchMove, 0, -3.0f, 719.999f), key(Kind::KeyDown, "left")});
    recorder->record(3, 0.031f,
                     {HostEvent::touch(Kind::TouchUp, 0, -3.0f, 719.999f), key(Kind::KeyUp, "left"),
                      HostEvent::plain(Kind::FocusLost), HostEvent::plain(Kind::Background)});
    recorder->record(4, 0.02f, {HostEvent::plain(Kind::Foreground), HostEvent::plain(Kind::Quit)});
    // The number of frames, not the last index: frames 0 to 4 make 5.
    recorder->finish(5);
    // The recorder is destroyed before the file is read, so that no text is still waiting to be
    // written.
    recorder.reset();
    return fileText(temp.file("run.replay"));
}

TEST(ReplayFile, ReadsBackExactlyWhatWasRecorded) {
    TempDir temp;
    const std::string text = recordSample(temp);
    const ReplayFile replay = ReplayFile::parse(text, "run.replay");
    ASSERT_EQ(replay.error, "");
    EXPECT_EQ(replay.seed, 1766498700.123456789);
    EXPECT_EQ(replay.width, 960);
    EXPECT_EQ(replay.height, 640);
    EXPECT_FALSE(replay.start.demo);
    EXPECT_EQ(replay.start.practiceBoss, 3);
    EXPECT_EQ(replay.frames, 5);
    ASSERT_EQ(replay.savedFiles.size(), 2u);
    EXPECT_EQ(replay.savedFiles[0].bytes, std::string("<plist>\0\xff\n</plist>", 18));
    EXPECT_EQ(replay.savedFiles[1].name, "game-services/popups-off.txt");
    EXPECT_EQ(replay.savedFiles[1].bytes, "");

    brinefall::StepPlayer steps(replay.steps);
    // The same float expressions as in the recording, so the steps can be compared for equality.
    // Frames 1 and 3 keep the step of the frame before them.
    const float expectedDt[] = {1.0f / 60.0f, 1.0f / 60.0f, 0.031f, 0.031f, 0.02f};
    for (long frame = 0; frame < 5; ++frame) EXPECT_EQ(steps.dtFor(frame), expectedDt[frame]);

    // Events come back in the order they were recorded, also within a frame. Kinds without a
    // position or key are expected to have 0 and an empty name.
    const struct {
        long frame;
        Kind kind;
        float x, y;
        const char* key;
    } expected[] = {
        {1, Kind::TouchDown, 10.25f, 0.1f, ""},
        {2, Kind::TouchMove, -3.0f, 719.999f, ""},
        {2, Kind::KeyDown, 0, 0, "left"},
        {3, Kind::TouchUp, -3.0f, 719.999f, ""},
        {3, Kind::KeyUp, 0, 0, "left"},
        {3, Kind::FocusLost, 0, 0, ""},
        {3, Kind::Background, 0, 0, ""},
        {4, Kind::Foreground, 0, 0, ""},
        {4, Kind::Quit, 0, 0, ""},
    };
    // Stops the test if the counts differ, as the loop indexes both lists by the same number.
    ASSERT_EQ(replay.events.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& event = replay.events[i];
        EXPECT_EQ(event.frame, expected[i].frame) << i;
        EXPECT_EQ(event.event.kind, expected[i].kind) << i;
        EXPECT_EQ(event.event.x, expected[i].x) << i;  // bit for bit
        EXPECT_EQ(event.event.y, expected[i].y) << i;
        EXPECT_EQ(event.event.key, expected[i].key) << i;
    }
}

TEST(ReplayFile, AFirstFrameWhoseClockDidNotMoveReadsBack) {
    TempDir temp;
    ReplayRecorder::Start start;
    start.width = 480;
    start.height = 320;
    std::string error;
    auto recorder = ReplayRecorder::open(temp.file("still.replay"), start, error);
    ASSERT_TRUE(recorder) << error;
    // A step of 0 on the very first frame is a real value: a format that noted only changes from
    // an assumed 0 would have no step to give for frame 0.
    recorder->record(0, 0.0f, {});
    recorder->record(1, 1.0f / 60.0f, {});
    recorder->finish(2);
    recorder.reset();
    const ReplayFile replay = ReplayFile::parse(fileText(temp.file("still.replay")), "still");
    ASSERT_EQ(replay.error, "");
    brinefall::StepPlayer steps(replay.steps);
    EXPECT_EQ(steps.dtFor(0), 0.0f);
    EXPECT_EQ(steps.dtFor(1), 1.0f / 60.0f);
}

// Changes the first match only. A missing match fails the test, because the undamaged text would
// otherwise be parsed and the case would prove nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedWithLineAndReason) {
    TempDir temp;
    const std::string good = recordSample(temp);
    const std::string endLine = good.substr(good.rfind("end "));
    // Every line ends in a newline, the last one too, so the count of newlines is the number of
    // the 'end' line.
    const int endNumber = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    const std::string atEnd = "r:" + std::to_string(endNumber) + ": ";
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"another format", replaced(good, "brinefall-replay 1", "brinefall-replay 2"),
         "r:1: replay format version 2; this runner reads version 1"},
        {"another game version", replaced(good, "game 1\n", "game 0\n"),
         "r:2: recorded by game version 0; this game is version 1 and would play it differently"},
        {"not a replay", "1 down 0 10 10\n2 up 0 10 10\n",
         "r:1: not a replay file (it starts with 'brinefall-replay 1')"},
        {"empty", "", "r:1: not a replay file (too short)"},
        {"a changed touch", replaced(good, "10.25 0.100000001", "10.5 0.100000001"),
         atEnd + "the checksum does not match the lines above: the file was changed or damaged"},
        {"cut short", good.substr(0, good.size() - endLine.size()),
         "the replay ends without its 'end' line (it was cut short, or the recorded run did "
         "not finish)"},
        {"a broken event", replaced(good, "1 down 0", "1 dwn 0"), "r:9: unknown event 'dwn'"},
        {"a path instead of a saved file", replaced(good, "file UserSettings.plist", "file ../x"),
         "r:6: unknown saved file '../x'"},
        {"bad hexadecimal",
         replaced(good, "file UserSettings.plist 3c", "file UserSettings.plist 3g"),
         "r:6: saved file 'UserSettings.plist' is not in hexadecimal"},
        {"frames going back", replaced(good, "4 foreground", "1 foreground"),
         "frame 1 is before frame 4 of an earlier line"},
        {"a bad size", replaced(good, "size 960 640", "size 960 0"),
         "r:4: 'size WIDTH HEIGHT' expected"},
        // Fields a replay carries have the limits the command line gives them.
        {"a frame count beyond a run's", replaced(good, "end 5 ", "end 1099511627776 "),
         atEnd + "'end FRAMES crc32 HEX' expected (FRAMES from 1 to 2160000)"},
        {"a practice boss beyond the kinds",
         replaced(good, "start practice-boss 3", "start practice-boss 4"),
         "r:5: 'start game', 'start demo' or 'start practice-boss KIND' (0 to 3) expected"},
        {"a size beyond a run's", replaced(good, "size 960 640", "size 960 16385"),
         "r:4: 'size WIDTH HEIGHT' expected (pixels, 1 to 16384)"},
        {"lines after the end", good + "5 quit\n",
         "r:" + std::to_string(endNumber + 1) + ": lines follow the 'end' line"},
    };
    for (const auto& c : cases) {
        const ReplayFile replay = ReplayFile::parse(c.text, "r");
        // Searches for the expected text inside the error, since some rows leave out the line
        // number in front.
        EXPECT_NE(replay.error.find(c.error), std::string::npos) << c.what << "\n" << replay.error;
        // A refused file hands over no events and no saved files, so a caller cannot play or
        // restore part of it.
        EXPECT_TRUE(replay.events.empty() && replay.savedFiles.empty()) << c.what;
    }
}

}  // namespace
