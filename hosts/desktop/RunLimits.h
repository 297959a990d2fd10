#pragma once

#include "Classes/config/BossPrefab.h"

namespace brinefall {

// What a run may ask for, the same whether it comes from the command line or a replay file.
// A side of the frame, in pixels.
constexpr long kMaxRunPixels = 16384;
// Ten hours at 60 frames a second: far beyond any recorded run, and a bound on how long a
// replay that claims more can keep the runner busy.
constexpr long kMaxRunFrames = 10L * 60 * 60 * 60;
// Practice starts take a boss kind from 0 to this minus 1.
constexpr long kPracticeBossKinds = NUM_BOSSES;

}  // namespace brinefall
