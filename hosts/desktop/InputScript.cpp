#include "hosts/desktop/InputScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

using Words = std::vector<std::string>;

Words wordsOf(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Reads one line's event; returns an error message, or empty when the line is good.
class LineReader {
public:
    std::string read(const Words& words, long lastFrame, ScriptedEvent& out);

private:
    std::string readTouch(const Words& words, ScriptedEvent& out);
    std::string readKey(const Words& words, ScriptedEvent& out);

    std::set<int> touchesDown;
};

std::string LineReader::read(const Words& words, long lastFrame, ScriptedEvent& out) {
    auto frame = parseCount(words[0]);
    if (!frame) return "frame '" + words[0] + "' is not a whole number";
    if (*frame < lastFrame)
        return "frame " + words[0] + " is before frame " + std::to_string(lastFrame) +
               " of an earlier line; keep lines in frame order";
    out.frame = *frame;
    if (words.size() < 2) return "an event is missing after the frame";
    const std::string& verb = words[1];
    if (verb == "down" || verb == "move" || verb == "up") return readTouch(words, out);
    if (verb == "key") return readKey(words, out);
    const std::pair<const char*, HostEvent::Kind> plain[] = {
        {"background", HostEvent::Kind::Background},
        {"foreground", HostEvent::Kind::Foreground},
        {"quit", HostEvent::Kind::Quit}};
    for (const auto& [word, kind] : plain) {
        if (verb != word) continue;
        if (words.size() != 2) return "'" + verb + "' takes nothing after it";
        out.event.kind = kind;
        return "";
    }
    return "unknown event '" + verb + "' (down, move, up, background, foreground, key, quit)";
}

std::string LineReader::readTouch(const Words& words, ScriptedEvent& out) {
    const std::string& verb = words[1];
    if (words.size() != 5) return "'" + verb + "' needs ID X Y";
    auto id = parseCount(words[2]);
    if (!id || *id > 1000000) return "touch id '" + words[2] + "' is not a whole number";
    auto x = parseFinite(words[3]);
    auto y = parseFinite(words[4]);
    if (!x || !y) return "position '" + words[3] + " " + words[4] + "' is not two numbers";
    const int touch = static_cast<int>(*id);
    const bool isDown = touchesDown.count(touch) > 0;
    if (verb == "down" && isDown) return "touch " + words[2] + " is already down";
    if (verb != "down" && !isDown) return "touch " + words[2] + " is not down";
    if (verb == "down") touchesDown.insert(touch);
    if (verb == "up") touchesDown.erase(touch);
    const HostEvent::Kind kind = verb == "down"   ? HostEvent::Kind::TouchDown
                                 : verb == "move" ? HostEvent::Kind::TouchMove
                                                  : HostEvent::Kind::TouchUp;
    out.event = HostEvent::touch(kind, touch, static_cast<float>(*x), static_cast<float>(*y));
    return "";
}

std::string LineReader::readKey(const Words& words, ScriptedEvent& out) {
    if (words.size() != 4 || (words[3] != "down" && words[3] != "up"))
        return "'key' needs NAME down|up";
    out.event.kind = words[3] == "down" ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp;
    out.event.key = words[2];
    return "";
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    LineReader reader;
    std::istringstream lines(text);
    long lastFrame = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        Words words = wordsOf(line);
        if (words.empty()) continue;
        ScriptedEvent scripted;
        std::string problem = reader.read(words, lastFrame, scripted);
        if (!problem.empty()) {
            script.events.clear();
            script.error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
            return script;
        }
        lastFrame = scripted.frame;
        script.events.push_back(scripted);
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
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

}  // namespace brinefall

namespace brinefall {

std::vector<HostEvent> ScriptPlayer::eventsFor(long frame) {
    while (next < events.size() && events[next].frame < frame) ++next;
    std::vector<HostEvent> due;
    for (; next < events.size() && events[next].frame == frame; ++next)
        due.push_back(events[next].event);
    return due;
}

}  // namespace brinefall
