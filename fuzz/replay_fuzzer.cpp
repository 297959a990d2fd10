// The replay reader over any text: it refuses with a line number and a reason, or answers a
// replay whose every field lies within what the command line allows a run.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/RunLimits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const brinefall::ReplayFile replay = brinefall::ReplayFile::parse(text, "fuzz.replay");
    if (!replay.error.empty()) {
        FUZZ_CHECK(replay.error.compare(0, 12, "fuzz.replay:") == 0);
        FUZZ_CHECK(replay.events.empty() && replay.steps.empty() && replay.savedFiles.empty());
        return 0;
    }
    FUZZ_CHECK(replay.frames >= 1 && replay.frames <= brinefall::kMaxRunFrames);
    FUZZ_CHECK(replay.width >= 1 && replay.width <= brinefall::kMaxRunPixels);
    FUZZ_CHECK(replay.height >= 1 && replay.height <= brinefall::kMaxRunPixels);
    FUZZ_CHECK(!replay.start.practiceBoss ||
               (*replay.start.practiceBoss >= 0 &&
                *replay.start.practiceBoss < brinefall::kPracticeBossKinds));
    FUZZ_CHECK(!replay.steps.empty() && replay.steps.front().frame == 0);
    long last = 0;
    for (const brinefall::ScriptedEvent& event : replay.events) {
        FUZZ_CHECK(event.frame >= last && event.frame < replay.frames);
        last = event.frame;
    }
    return 0;
}
