#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/soak/HostChaos.h"
#include "tests/soak/ResidentMemory.h"

namespace brinefall {

struct SoakSettings {
    long frames = 216000;  // rendered frames, at 60 a second
    unsigned seed = 1;     // the game's clock start and the chaos's generator
    ChaosTempo tempo;
    int width = 1280;
    int height = 720;
    std::string assetsDir;
    std::string userDataDir;     // must exist; the coins below are saved there before launch
    int coinsInStore = 600;      // enough for the roster's unlocks
    long sampleEvery = 600;      // frames between two memory samples
    std::string eventsPath;      // empty: no log of the game's events
    long progressEvery = 36000;  // frames between two progress lines on standard output
};

struct SoakResult {
    bool started = false;  // false: the game refused to start (configuration errors)
    long framesRendered = 0;
    long framesAsleep = 0;  // host frames spent in the background, not rendered
    ChaosTally chaos;
    std::map<std::string, long> gameEvents;  // by name, e.g. "game_over", "run_restart"
    int charactersUnlocked = 0;
    int runsFinished = 0;
    int bestDistance = 0;
    std::vector<MemorySample> resident;
    std::vector<MemorySample> heap;  // taken with the resident samples
};

// Starts the game the way the phone's host does (paths, then the first surface), then for
// every frame hands it the play bot's touches mixed with the chaos's host events, answers the
// host calls that wait for an answer (the rating step), renders and drains the frame. Takes
// the process's resident memory and heap in use every `sampleEvery` frames. Leaves the engine's
// caches empty.
SoakResult runSoak(const SoakSettings& settings);

}  // namespace brinefall
