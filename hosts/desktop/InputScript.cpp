/*
 * Parses a text of input events, hands the events out frame by frame, and writes an event back as
 * a script line. load reads the file and passes it to parse, which splits each line with
 * scriptWords and gives the words to one ScriptLineReader, whose last frame and touch state carry
 * over between lines. The read methods answer an error message, empty for success, and the first
 * error discards the events parsed so far. ScriptPlayer relies on the frame order the reader
 * enforces, as its index only moves forward.
 */
#include "hosts/desktop/InputScript.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

using Words = std::vector<std::string>;

Words scriptWords(const std::string& line) {
    // Without a '#', find answers npos and substr keeps the whole line. "12 quit # end" gives the
    // words 12 and quit; a line that is all comment gives none.
    std::istringstream stream(line.substr(0, line.find('#')));
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string ScriptLineReader::readFrame(const std::string& word, long& frame) {
    auto parsed = parseCount(word);
    if (!parsed) return "frame '" + word + "' is not a whole number";
    // An equal frame passes, so several events can share one frame and keep their order in the
    // file.
    if (*parsed < lastFrame)
        return "frame " + word + " is before frame " + std::to_string(lastFrame) +
               " of an earlier line; keep lines in frame order";
    frame = lastFrame = *parsed;
    return "";
}

// `words` must not be empty, since the first word is read unchecked; parse skips blank lines
// before calling.
std::string ScriptLineReader::read(const Words& words, ScriptedEvent& out) {
    if (std::string problem = readFrame(words[0], out.frame); !problem.empty()) return problem;
    if (words.size() < 2) return "an event is missing after the frame";
    const std::string& verb = words[1];
    if (verb == "down" || verb == "move" || verb == "up") return readTouch(words, out);
    if (verb == "key") return readKey(words, out);
    if (verb == "hover") return readHover(words, out);
    const std::pair<const char*, HostEvent::Kind> plain[] = {
        {"background", HostEvent::Kind::Background},
        {"foreground", HostEvent::Kind::Foreground},
        {"focus_lost", HostEvent::Kind::FocusLost},
        {"quit", HostEvent::Kind::Quit}};
    for (const auto& [word, kind] : plain) {
        if (verb != word) continue;
        if (words.size() != 2) return "'" + verb + "' takes nothing after it";
        out.event.kind = kind;
        return "";
    }
    return "unknown event '" + verb +
           "' (down, move, up, hover, background, foreground, focus_lost, key, quit)";
}

// A float holds a position: anything beyond its range would reach the game as infinity.
std::string ScriptLineReader::readPosition(const std::string& xWord, const std::string& yWord,
                                           float& x, float& y) {
    const auto coordinate = [](const std::optional<double>& v) {
        // 1e39 fits a double but lies above FLT_MAX, about 3.4e38, so it is refused.
        return v && std::fabs(*v) <= FLT_MAX;
    };
    auto parsedX = parseFinite(xWord);
    auto parsedY = parseFinite(yWord);
    if (!coordinate(parsedX) || !coordinate(parsedY))
        return "position '" + xWord + " " + yWord + "' is not two numbers";
    x = static_cast<float>(*parsedX);
    y = static_cast<float>(*parsedY);
    return "";
}

std::string ScriptLineReader::readHover(const Words& words, ScriptedEvent& out) {
    if (words.size() != 4) return "'hover' needs X Y";
    // readPosition writes into the event only after both numbers pass, so a bad position leaves it
    // at 0, 0. A hover does not go through the touch tracker.
    out.event = HostEvent::touch(HostEvent::Kind::Hover, 0, 0.0f, 0.0f);
    return readPosition(words[2], words[3], out.event.x, out.event.y);
}

std::string ScriptLineReader::readTouch(const Words& words, ScriptedEvent& out) {
    const std::string& verb = words[1];
    if (words.size() != 5) return "'" + verb + "' needs ID X Y";
    auto id = parseCount(words[2]);
    // The upper limit also keeps the cast to int below in range.
    if (!id || *id > maxTouchId)
        return "touch id '" + words[2] + "' is not a whole number from 0 to " +
               std::to_string(maxTouchId);
    float x = 0.0f;
    float y = 0.0f;
    if (std::string problem = readPosition(words[3], words[4], x, y); !problem.empty())
        return problem;
    const HostEvent::Kind kind = verb == "down"   ? HostEvent::Kind::TouchDown
                                 : verb == "move" ? HostEvent::Kind::TouchMove
                                                  : HostEvent::Kind::TouchUp;
    out.event = HostEvent::touch(kind, static_cast<int>(*id), x, y);
    // The tracker sees the event last, so a line refused by the checks above does not reach it;
    // its answer becomes the line's result.
    return touches.accept(out.event);
}

std::string ScriptLineReader::readKey(const Words& words, ScriptedEvent& out) {
    if (words.size() != 4 || (words[3] != "down" && words[3] != "up"))
        return "'key' needs NAME down|up";
    out.event.kind = words[3] == "down" ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp;
    // The key's name is taken as written, without checking that such a key exists.
    out.event.key = words[2];
    return "";
}

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    ScriptLineReader reader;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        Words words = scriptWords(line);
        if (words.empty()) continue;
        ScriptedEvent scripted;
        std::string problem = reader.read(words, scripted);
        if (!problem.empty()) {
            script.events.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        script.events.push_back(scripted);
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    // Binary mode leaves line endings as they are; a carriage return is whitespace to scriptWords,
    // so it never ends up in a word.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        InputScript script;
        script.error = path + ": cannot read: " + std::strerror(errno);
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

namespace {

// Nine significant digits bring every float back unchanged.
std::string positionText(const HostEvent& event) {
    char position[64];
    std::snprintf(position, sizeof position, " %.9g %.9g", static_cast<double>(event.x),
                  static_cast<double>(event.y));
    return position;
}

}  // namespace

std::string scriptLine(long frame, const HostEvent& event) {
    std::string line = std::to_string(frame) + " ";
    switch (event.kind) {
        case HostEvent::Kind::TouchDown:
        case HostEvent::Kind::TouchMove:
        case HostEvent::Kind::TouchUp:
            return line + kindWord(event.kind) + " " + std::to_string(event.touchId) +
                   positionText(event);
        case HostEvent::Kind::Hover:
            return line + kindWord(event.kind) + positionText(event);
        case HostEvent::Kind::KeyDown:
        case HostEvent::Kind::KeyUp:
            // Spelled out as "key NAME down" because ScriptLineReader::read does not know
            // kindWord's key_down and key_up.
            return line + "key " + event.key +
                   (event.kind == HostEvent::Kind::KeyDown ? " down" : " up");
        default:
            return line + kindWord(event.kind);
    }
}

}  // namespace brinefall

namespace brinefall {

// Events of frames before the one asked for are passed over for good. With events at frames 3, 3
// and 7, asking for 3 gives two, 5 gives none and leaves the 7 waiting, and 8 drops it.
std::vector<HostEvent> ScriptPlayer::eventsFor(long frame) {
    while (next < events.size() && events[next].frame < frame) ++next;
    std::vector<HostEvent> due;
    for (; next < events.size() && events[next].frame == frame; ++next)
        due.push_back(events[next].event);
    return due;
}

}  // namespace brinefall
