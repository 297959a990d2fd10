/*
 * Writes a run to disk while it is played and keeps a CRC-32 of what it has written. `open` puts
 * down the header and the saved files, `record` then adds each frame's changes in order, and
 * `finish` closes the text with the checksum. A run that never reaches `finish` has no end line,
 * and `ReplayFile` refuses it.
 */
#include "hosts/desktop/ReplayRecorder.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "hosts/desktop/HexText.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ReplayFile.h"

namespace brinefall {

namespace {

// As many digits as bring the number back unchanged.
std::string exact(double value, int digits) {
    // 17 digits are enough for any double and 9 for any float: 0.1f is written as 0.100000001.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string startWords(const StartChoice& start) {
    if (start.demo) return "demo";
    if (start.practiceBoss) return "practice-boss " + std::to_string(*start.practiceBoss);
    return "game";
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::open(const std::string& path, const Start& start,
                                                     std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write the replay: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file));
    // The constructor leaves `crc` unset, so this must come before the first `writeLine`.
    recorder->crc = crc32(0L, Z_NULL, 0);
    recorder->writeLine("brinefall-replay " + std::to_string(ReplayFile::kFormatVersion));
    recorder->writeLine(std::string("game ") + ReplayFile::kGameVersion);
    recorder->writeLine("seed " + exact(start.seed, 17));
    recorder->writeLine("size " + std::to_string(start.width) + " " + std::to_string(start.height));
    recorder->writeLine("start " + startWords(start.start));
    for (const SavedFile& saved : start.savedFiles)
        recorder->writeLine("file " + saved.name + " " +
                            (saved.bytes.empty() ? "-" : hexEncode(saved.bytes)));
    std::fflush(file);
    return recorder;
}

ReplayRecorder::~ReplayRecorder() { std::fclose(file); }

void ReplayRecorder::writeLine(const std::string& line) {
    const std::string bytes = line + "\n";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

void ReplayRecorder::record(long frame, float dt, const std::vector<HostEvent>& events) {
    if (finished) return;
    // Frame 0 is written even when dt equals the initial `lastDt` of 0, because the reader wants a
    // step there.
    if (frame == 0 || dt != lastDt)
        writeLine(std::to_string(frame) + " dt " + exact(static_cast<double>(dt), 9));
    lastDt = dt;
    for (const HostEvent& event : events) writeLine(scriptLine(frame, event));
    if (!events.empty()) std::fflush(file);
}

void ReplayRecorder::finish(long frames) {
    if (finished) return;
    finished = true;
    // Written without `writeLine`, since the sum covers only the lines before this one.
    const std::string end = "end " + std::to_string(frames) + " crc32 " + crcText(crc) + "\n";
    std::fwrite(end.data(), 1, end.size(), file);
    std::fflush(file);
}

}  // namespace brinefall
