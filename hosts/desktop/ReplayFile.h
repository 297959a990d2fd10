#pragma once

#include <string>
#include <vector>

#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/RunnerOptions.h"
#include "hosts/desktop/UserDataSnapshot.h"

namespace brinefall {

// The step of every frame from `frame` on, until the next change.
struct FrameStep {
    long frame = 0;
    float dt = 0.0f;
};

// A recorded run: what it started from and everything the host told the engine, frame by
// frame. The text file, one item a line:
//   brinefall-replay 1                 the format's version
//   game VERSION                       the game's rules it was recorded with
//   seed SECONDS                       clock start (it seeds the random generator)
//   size WIDTH HEIGHT                  frame size in pixels
//   start game|demo|practice-boss KIND what the runner started
//   file NAME HEX|-                    a saved file the run started from (zero or more)
//   FRAME dt SECONDS                   the step from this frame on (the first at frame 0)
//   FRAME ...                          a host event, as in input scripts
//   end FRAMES crc32 HEX               frames run; CRC-32 of every byte before this line
struct ReplayFile {
    static constexpr int kFormatVersion = 1;
    // Raised whenever a change to the game makes older recordings play out differently.
    static constexpr const char* kGameVersion = "1";

    double seed = 0.0;
    int width = 0;
    int height = 0;
    StartChoice start;
    std::vector<SavedFile> savedFiles;
    std::vector<FrameStep> steps;
    std::vector<ScriptedEvent> events;
    long frames = 0;
    // "FILE:LINE: what is wrong" for a file that must not be played; empty when good.
    std::string error;

    static ReplayFile parse(const std::string& text, const std::string& fileName);
    static ReplayFile load(const std::string& path);
};

// The end line's form of a CRC-32: eight lower-case hexadecimal digits.
std::string crcText(unsigned long crc);

// Hands out each frame's step; frames are asked for in increasing order.
class StepPlayer {
public:
    explicit StepPlayer(std::vector<FrameStep> changes) : steps(std::move(changes)) {}

    float dtFor(long frame);

private:
    std::vector<FrameStep> steps;
    std::size_t current = 0;
};

}  // namespace brinefall
