#pragma once

#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/RunSession.h"

namespace brinefall {

// Plays in a window with a GLES2 context and SDL2_mixer sound (the recording backend when
// there is no sound device), until the window is closed, a quit event comes or
// options.frames frames have run. Frames take the real time they took, or a replay's
// `steps`; a replay takes no input from the window but its closing. Answers the exit code.
int runWindowed(const RunnerOptions& options, RunSession& session, ScriptPlayer& script,
                StepPlayer* steps);

}  // namespace brinefall
