#pragma once

#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/RunSession.h"

namespace brinefall {

// Plays in a window with a GLES2 context and SDL2_mixer sound (the recording backend when
// there is no sound device), on the real clock, until the window is closed, a quit event
// comes or options.frames frames have run. Answers the exit code.
int runWindowed(const RunnerOptions& options, RunSession& session, ScriptPlayer& script);

}  // namespace brinefall
