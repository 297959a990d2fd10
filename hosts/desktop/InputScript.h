#pragma once

#include <string>
#include <vector>

#include "hosts/common/HostEvent.h"
#include "hosts/desktop/TouchTracker.h"

namespace brinefall {

struct ScriptedEvent {
    long frame = 0;
    HostEvent event;
};

// A scripted input file: one event a line, in frame order,
//   FRAME down|move|up ID X Y     touch ID at host pixel (X, Y), origin top-left
//   FRAME background | foreground
//   FRAME key NAME down|up
//   FRAME quit
// with blank lines and `#` comments allowed.
struct InputScript {
    std::vector<ScriptedEvent> events;
    // "FILE:LINE: message" for the first bad line; empty when the script is good.
    std::string error;

    static InputScript parse(const std::string& text, const std::string& fileName);
    static InputScript load(const std::string& path);
};

// A line's words, with any `#` comment dropped.
std::vector<std::string> scriptWords(const std::string& line);

// Reads script lines one after the other, checking that frames never go back and that every
// touch goes down before it moves or lifts. Answers an error message, or empty when good.
// Touch ids go from 0 to `highestTouchId`.
class ScriptLineReader {
public:
    explicit ScriptLineReader(int highestTouchId = kMaxScriptTouchId)
        : maxTouchId(highestTouchId) {}
    std::string read(const std::vector<std::string>& words, ScriptedEvent& out);
    // Reads a line's leading frame, which may not be before the previous line's.
    std::string readFrame(const std::string& word, long& frame);

private:
    std::string readTouch(const std::vector<std::string>& words, ScriptedEvent& out);
    std::string readKey(const std::vector<std::string>& words, ScriptedEvent& out);
    std::string readHover(const std::vector<std::string>& words, ScriptedEvent& out);
    static std::string readPosition(const std::string& xWord, const std::string& yWord, float& x,
                                    float& y);

    int maxTouchId;
    long lastFrame = 0;
    TouchTracker touches;
};

// The script line that reads back as exactly this event (positions keep every bit), no newline.
std::string scriptLine(long frame, const HostEvent& event);

}  // namespace brinefall

namespace brinefall {

// Hands out a script's events frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptedEvent> scripted) : events(std::move(scripted)) {}

    // The events of `frame`; frames are asked for in increasing order.
    std::vector<HostEvent> eventsFor(long frame);

private:
    std::vector<ScriptedEvent> events;
    std::size_t next = 0;
};

}  // namespace brinefall
