#pragma once

#include <string>

namespace brinefall {

// The user-data folder of a headless run or a replay, in the system's temporary folder. Its
// name carries the runner's process id, so that a later runner can tell the folder of one
// that was killed before it could remove it.
std::string makeThrowAwayFolder(std::string& error);
// Removes the throw-away folders in `temporary` whose runner no longer runs (only this
// user's); answers how many it removed.
int removeStaleThrowAwayFolders(const std::string& temporary);

// From now on SIGINT, SIGTERM and SIGHUP ask the run to stop at the next frame, so that it
// ends the way a quit does and cleans up after itself.
void catchStopSignals();
// The stop signal that came, or 0.
int stopSignal();

}  // namespace brinefall
