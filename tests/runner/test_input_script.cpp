/*
 * Checks the text format of input scripts and the player that hands their events out frame by
 * frame. Parsing gives either a list of events with frame numbers or an error text, never both, so
 * a caller can test the error alone. The player takes the parsed events and is asked for one frame
 * at a time, in rising order.
 */
#include <gtest/gtest.h>

#include "hosts/desktop/InputScript.h"

namespace {

using brinefall::HostEvent;
using brinefall::InputScript;

TEST(InputScript, ReadsEveryKindOfLine) {
    // Eleven lines give nine events, because the comment line and the blank one count for nothing.
    // A comment may also follow an event, and the carriage return after "foreground" is not taken
    // as part of the word.
    const InputScript script = InputScript::parse(
        "# warm-up\n"
        "\n"
        "3 down 1 100 200.5\n"
        "3 move 1 -5 900   # off screen is allowed\n"
        "4 up 1 0 0\n"
        "10 background\n"
        "12 foreground\r\n"
        "12 key back down\n"
        "13 key back up\n"
        "15 hover 640.25 360\n"
        "20 quit\n",
        "play.txt");
    // These two checks stop the test on failure, since the lines below index into the events.
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.events.size(), 9u);
    const auto& down = script.events[0];
    EXPECT_EQ(down.frame, 3);
    EXPECT_EQ(down.event.kind, HostEvent::Kind::TouchDown);
    EXPECT_EQ(down.event.touchId, 1);
    EXPECT_FLOAT_EQ(down.event.x, 100.0f);
    EXPECT_FLOAT_EQ(down.event.y, 200.5f);
    // A position off the screen is kept as written, not clamped to 0.
    EXPECT_FLOAT_EQ(script.events[1].event.x, -5.0f);
    EXPECT_EQ(script.events[3].event.kind, HostEvent::Kind::Background);
    EXPECT_EQ(script.events[4].event.kind, HostEvent::Kind::Foreground);
    EXPECT_EQ(script.events[5].event.kind, HostEvent::Kind::KeyDown);
    EXPECT_EQ(script.events[5].event.key, "back");
    EXPECT_EQ(script.events[7].event.kind, HostEvent::Kind::Hover);
    EXPECT_FLOAT_EQ(script.events[7].event.x, 640.25f);
    // Writing an event back gives the line it was read from, with no decimals added to the whole
    // number 360.
    EXPECT_EQ(brinefall::scriptLine(15, script.events[7].event), "15 hover 640.25 360");
    EXPECT_EQ(script.events[8].event.kind, HostEvent::Kind::Quit);
}

TEST(InputScript, BadLinesNameFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"x down 1 2 3", "s.txt:1: frame 'x' is not a whole number"},
        {"-1 quit", "s.txt:1: frame '-1' is not a whole number"},
        {"# c\n5", "s.txt:2: an event is missing after the frame"},
        {"1 tap 1 2 3",
         "s.txt:1: unknown event 'tap' (down, move, up, hover, background, foreground, focus_lost, "
         "key, "
         "quit)"},
        {"1 down 1 2", "s.txt:1: 'down' needs ID X Y"},
        {"1 hover 2", "s.txt:1: 'hover' needs X Y"},
        {"1 hover 2 1e999", "s.txt:1: position '2 1e999' is not two numbers"},
        {"1 down 1 2 3 4", "s.txt:1: 'down' needs ID X Y"},
        {"1 down one 2 3", "s.txt:1: touch id 'one' is not a whole number from 0 to 1000000"},
        // The bot's fingers have the ids above a script's.
        {"1 down 1000001 2 3",
         "s.txt:1: touch id '1000001' is not a whole number from 0 to 1000000"},
        {"1 down 1 2 nan", "s.txt:1: position '2 nan' is not two numbers"},
        {"1 down 1 1e39 0", "s.txt:1: position '1e39 0' is not two numbers"},
        {"1 down 1 2px 3", "s.txt:1: position '2px 3' is not two numbers"},
        {"1 down 1 2 3\n2 down 1 2 3", "s.txt:2: touch 1 is already down"},
        {"1 move 4 2 3", "s.txt:1: touch 4 is not down"},
        {"1 down 4 2 3\n2 up 4 2 3\n3 up 4 2 3", "s.txt:3: touch 4 is not down"},
        {"1 key back", "s.txt:1: 'key' needs NAME down|up"},
        {"1 key back pressed", "s.txt:1: 'key' needs NAME down|up"},
        {"1 quit now", "s.txt:1: 'quit' takes nothing after it"},
        {"9 background\n8 foreground",
         "s.txt:2: frame 8 is before frame 9 of an earlier line; keep lines in frame order"},
    };
    for (const auto& c : cases) {
        const InputScript script = InputScript::parse(c.text, "s.txt");
        EXPECT_EQ(script.error, c.error) << c.text;
        EXPECT_TRUE(script.events.empty()) << c.text;
    }
}

TEST(InputScript, MissingFileIsNamed) {
    const InputScript script = InputScript::load("/nonexistent/script.txt");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // It leaves open how the message goes on.
    EXPECT_EQ(script.error.rfind("/nonexistent/script.txt: cannot read", 0), 0u) << script.error;
}

TEST(ScriptPlayer, HandsOutEachFramesEventsOnce) {
    const InputScript script = InputScript::parse("2 background\n2 foreground\n5 quit\n", "s");
    brinefall::ScriptPlayer player(script.events);
    // A frame without events gives an empty list. Asking for 6 straight after 3 passes over the
    // quit of frame 5.
    EXPECT_TRUE(player.eventsFor(0).empty());
    EXPECT_EQ(player.eventsFor(2).size(), 2u);
    EXPECT_TRUE(player.eventsFor(3).empty());
    // Frames the caller skipped are dropped, not delivered late.
    EXPECT_TRUE(player.eventsFor(6).empty());
}

}  // namespace
