/*
 * Turns the text of a recorded run back into a `ReplayFile`, or into one that carries nothing but
 * an error. `load` reads the bytes and passes them to `parse`, which feeds a `ReplayReader` one
 * line at a time and stops at the first problem. The reader takes the header lines by position and
 * the later ones by their words, keeping a running CRC-32 that the end line is compared with.
 * `StepPlayer` is used afterwards, to look up the step of each frame during playback.
 */
#include "hosts/desktop/ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "hosts/desktop/HexText.h"
#include "hosts/desktop/RunLimits.h"
#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

using Words = std::vector<std::string>;

const std::string kMagic = "brinefall-replay";
constexpr int kHeaderLines = 5;

// Both bounds are included, and `value` is left alone when the word is refused.
bool isWhole(const std::string& word, long low, long high, long& value) {
    auto parsed = parseCount(word);
    if (!parsed || *parsed < low || *parsed > high) return false;
    value = *parsed;
    return true;
}

}  // namespace

// The mask keeps the low 32 bits where `unsigned long` is wider. The recorder and `readEnd` both
// use this form, so the two sums can be compared as text.
std::string crcText(unsigned long crc) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", crc & 0xFFFFFFFFUL);
    return text;
}

namespace {

// Reads the file line by line; every reader answers an error, or empty when the line is good.
class ReplayReader {
public:
    explicit ReplayReader(ReplayFile& into) : replay(into) {}

    std::string readLine(int number, const std::string& line);
    std::string finish() const;

private:
    std::string readHeader(int number, const Words& words);
    std::string readStart(const Words& words);
    std::string readSavedFile(const Words& words);
    std::string readBody(const Words& words);
    std::string readStep(const Words& words, long frame);
    std::string readEnd(const Words& words);

    // The caller's object, filled in as lines are read; it has to outlive the reader.
    ReplayFile& replay;
    // A recording also holds the play bot's touches.
    ScriptLineReader events{kMaxRecordedTouchId};
    // Covers the lines read so far, each with its newline.
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ended = false;
    // Lets `finish` tell a file that stops inside the header from one that only lacks its end
    // line.
    int lastLine = 0;
};

std::string ReplayReader::readLine(int number, const std::string& line) {
    lastLine = number;
    if (ended) return "lines follow the 'end' line";
    // Blank lines are refused in the header, where each position wants its words, and skipped
    // after it. They still count in the checksum.
    const Words words = scriptWords(line);
    std::string problem;
    if (number <= kHeaderLines) {
        problem = readHeader(number, words);
    } else if (!words.empty() && words[0] == "end") {
        problem = readEnd(words);
    } else if (!words.empty() && words[0] == "file") {
        // The first step line closes the list of saved files.
        problem = replay.steps.empty() ? readSavedFile(words) : "saved files come before frame 0";
    } else if (!words.empty()) {
        problem = readBody(words);
    }
    const std::string bytes = line + "\n";
    // The sum grows only after the line was handled, so `readEnd` sees the sum of the lines above
    // it. `getline` dropped the newline, so it is put back to match the bytes the recorder summed.
    if (!ended) crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return problem;
}

std::string ReplayReader::readHeader(int number, const Words& words) {
    const std::string expected = kMagic + " " + std::to_string(ReplayFile::kFormatVersion);
    long number1 = 0;
    switch (number) {
        case 1:
            // A readable version other than ours passes this test and gets the clearer message
            // below: "brinefall-replay 2" is named as version 2, not as a foreign file.
            if (words.size() != 2 || words[0] != kMagic || !isWhole(words[1], 0, 1 << 30, number1))
                return "not a replay file (it starts with '" + expected + "')";
            if (number1 != ReplayFile::kFormatVersion)
                return "replay format version " + words[1] + "; this runner reads version " +
                       std::to_string(ReplayFile::kFormatVersion);
            return "";
        case 2:
            if (words.size() != 2 || words[0] != "game") return "'game VERSION' expected";
            if (words[1] != ReplayFile::kGameVersion)
                return "recorded by game version " + words[1] + "; this game is version " +
                       ReplayFile::kGameVersion + " and would play it differently";
            return "";
        case 3: {
            auto seed =
                words.size() == 2 && words[0] == "seed" ? parseFinite(words[1]) : std::nullopt;
            if (!seed || *seed < 0.0) return "'seed SECONDS' expected (0 or more)";
            replay.seed = *seed;
            return "";
        }
        case 4: {
            long width = 0;
            long height = 0;
            if (words.size() != 3 || words[0] != "size" ||
                !isWhole(words[1], 1, kMaxRunPixels, width) ||
                !isWhole(words[2], 1, kMaxRunPixels, height))
                return "'size WIDTH HEIGHT' expected (pixels, 1 to " +
                       std::to_string(kMaxRunPixels) + ")";
            replay.width = static_cast<int>(width);
            replay.height = static_cast<int>(height);
            return "";
        }
        default:
            return readStart(words);
    }
}

std::string ReplayReader::readStart(const Words& words) {
    long kind = 0;
    if (words.size() == 2 && words[0] == "start" && (words[1] == "game" || words[1] == "demo")) {
        replay.start.demo = words[1] == "demo";
        return "";
    }
    // `isWhole` comes last, so it only sees `words[2]` once the count of words is known to be 3.
    if (words.size() == 3 && words[0] == "start" && words[1] == "practice-boss" &&
        isWhole(words[2], 0, kPracticeBossKinds - 1, kind)) {
        replay.start.practiceBoss = static_cast<int>(kind);
        return "";
    }
    return "'start game', 'start demo' or 'start practice-boss KIND' (0 to " +
           std::to_string(kPracticeBossKinds - 1) + ") expected";
}

std::string ReplayReader::readSavedFile(const Words& words) {
    if (words.size() != 3) return "'file NAME HEX' expected";
    if (!UserDataSnapshot::isSnapshotName(words[1])) return "unknown saved file '" + words[1] + "'";
    SavedFile file{words[1], ""};
    // "-" stands for an empty file, which would otherwise leave the line without its third word.
    if (words[2] != "-" && !hexDecode(words[2], file.bytes))
        return "saved file '" + words[1] + "' is not in hexadecimal";
    if (file.bytes.size() > UserDataSnapshot::kMaxFileBytes)
        return "saved file '" + words[1] + "' is larger than a saved file can be";
    replay.savedFiles.push_back(std::move(file));
    return "";
}

std::string ReplayReader::readBody(const Words& words) {
    // A step and an event both begin with a frame, so the second word decides. Both frames go
    // through the same `events` reader.
    if (words.size() >= 2 && words[1] == "dt") {
        long frame = 0;
        if (std::string problem = events.readFrame(words[0], frame); !problem.empty())
            return problem;
        return readStep(words, frame);
    }
    ScriptedEvent event;
    if (std::string problem = events.read(words, event); !problem.empty()) return problem;
    if (replay.steps.empty()) return "an event comes before the step of frame 0";
    replay.events.push_back(std::move(event));
    return "";
}

std::string ReplayReader::readStep(const Words& words, long frame) {
    auto dt = words.size() == 3 ? parseFinite(words[2]) : std::nullopt;
    // A window run whose clock did not move before its first frame records a step of 0.
    if (!dt || *dt < 0.0 || *dt > 1.0) return "'FRAME dt SECONDS' wants 0 to 1";
    // With a step at frame 0, `StepPlayer` has a value for every frame of the run.
    if (replay.steps.empty() && frame != 0) return "the first step must be at frame 0";
    replay.steps.push_back({frame, static_cast<float>(*dt)});
    return "";
}

std::string ReplayReader::readEnd(const Words& words) {
    // Set before any check, so that `readLine` leaves this line out of the sum and refuses
    // whatever follows it.
    ended = true;
    long frames = 0;
    std::string sum;
    // Decoding only proves the form, four bytes from eight digits; the comparison below is made on
    // the text itself.
    if (words.size() != 4 || words[2] != "crc32" || !isWhole(words[1], 1, kMaxRunFrames, frames) ||
        !hexDecode(words[3], sum) || sum.size() != 4)
        return "'end FRAMES crc32 HEX' expected (FRAMES from 1 to " +
               std::to_string(kMaxRunFrames) + ")";
    if (words[3] != crcText(crc))
        return "the checksum does not match the lines above: the file was changed or damaged";
    if (replay.steps.empty()) return "no step was recorded";
    // Frames count from 0: after "end 100" an event at frame 99 is accepted and one at frame 100
    // is refused.
    if (!replay.events.empty() && replay.events.back().frame >= frames)
        return "an event at frame " + std::to_string(replay.events.back().frame) +
               " is past the last frame " + std::to_string(frames - 1);
    replay.frames = frames;
    return "";
}

std::string ReplayReader::finish() const {
    if (lastLine < kHeaderLines) return "not a replay file (too short)";
    if (!ended)
        return "the replay ends without its 'end' line (it was cut short, or the recorded run "
               "did not finish)";
    return "";
}

}  // namespace

ReplayFile ReplayFile::parse(const std::string& text, const std::string& fileName) {
    ReplayFile replay;
    ReplayReader reader(replay);
    std::istringstream lines(text);
    int number = 0;
    std::string problem;
    for (std::string line; problem.empty() && std::getline(lines, line);)
        problem = reader.readLine(++number, line);
    if (problem.empty()) {
        problem = reader.finish();
        number = std::max(number, 1);
    }
    if (!problem.empty()) {
        // Drops what was read before the problem, so a refused replay never hands out half of its
        // fields.
        replay = ReplayFile();
        replay.error = fileName + ":" + std::to_string(number) + ": " + problem;
    }
    return replay;
}

ReplayFile ReplayFile::load(const std::string& path) {
    // Binary mode keeps line ends as they are on disk, which the checksum depends on. An empty
    // file opens well and is then refused by `parse` as too short.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ReplayFile replay;
        replay.error = path + ": cannot read: " + std::strerror(errno);
        return replay;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

// The cursor only moves forward, so asking for an earlier frame again would give a later step.
// With changes at frames 0 and 10, frame 9 still gets the first step and frame 10 the second.
// Without any steps the answer is 0.
float StepPlayer::dtFor(long frame) {
    while (current + 1 < steps.size() && steps[current + 1].frame <= frame) ++current;
    return steps.empty() ? 0.0f : steps[current].dt;
}

}  // namespace brinefall
