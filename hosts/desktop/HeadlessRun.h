#pragma once

#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/RunSession.h"

namespace brinefall {

// Runs options.frames frames at the steps given (a replay's, or options.dt throughout) on the
// simulated clock (starting at the seed), with no window and no sound device. Only frames with a
// screenshot are drawn, into an offscreen EGL context that exists only when screenshots are asked
// for. Answers the exit code.
int runHeadless(const RunnerOptions& options, RunSession& session, ScriptPlayer& script,
                StepPlayer& steps);

}  // namespace brinefall
