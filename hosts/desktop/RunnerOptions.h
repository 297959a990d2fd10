#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/desktop/InstallPaths.h"

namespace brinefall {

struct ScreenshotRequest {
    long frame = 0;
    std::string path;
};

// What the runner starts: the game from its splash, a practice fight against one boss kind,
// or the engine's demo.
struct StartChoice {
    bool demo = false;
    std::optional<int> practiceBoss;
};

// Live reload of changed content: off, the run restarting with it, or the run going on and
// what spawns from then on made from it.
enum class WatchMode { Off, RestartRun, KeepRun };

// The runner's command line. Frames count from 0: scripted events of frame F reach the
// engine just before frame F is stepped; a screenshot of frame F shows it once drawn.
struct RunnerOptions {
    bool headless = false;
    StartChoice start;
    int width = 1280;
    int height = 720;
    std::optional<long> frames;  // unset: a window runs until it is closed
    double dt = 1.0 / 60.0;
    double seed = 0.0;  // headless clock start, in seconds
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;  // the replay then gives size, seed, steps, input and saved data
    std::string eventsPath;
    std::string frameCpuPath;  // each frame's processor time on the game thread
    std::string assetsDir = defaultAssetsFolder();
    std::string userDataDir;  // empty: the player's folder, or a throw-away one when headless
    bool bot = false;         // the play bot adds its touches to every frame's
    WatchMode watch = WatchMode::Off;
    std::optional<bool> focusPause;  // set: the player's new choice, saved in the settings
    bool noJvm = false;              // the host services then only show in the event log
    std::string hostJar = defaultHostJar();
    std::vector<ScreenshotRequest> screenshots;
};

struct ParsedOptions {
    RunnerOptions options;
    bool helpRequested = false;
    std::string error;  // names the option at fault; empty when the line is good
};

// `arguments` excludes the program name.
ParsedOptions parseOptions(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace brinefall
