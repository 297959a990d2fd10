#include "hosts/desktop/RunnerOptions.h"

#include <functional>

#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

constexpr long kMaxPixels = 16384;

using ValueReader = std::function<std::string(RunnerOptions&, const std::string&)>;

std::string readSize(RunnerOptions& options, const std::string& value) {
    auto cross = value.find('x');
    auto width = parseCount(value.substr(0, cross));
    auto height = cross == std::string::npos ? std::nullopt : parseCount(value.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPixels ||
        *height > kMaxPixels)
        return "--size wants WIDTHxHEIGHT in pixels (e.g. 1280x720), got '" + value + "'";
    options.width = static_cast<int>(*width);
    options.height = static_cast<int>(*height);
    return "";
}

std::string readFrames(RunnerOptions& options, const std::string& value) {
    auto frames = parseCount(value);
    if (!frames) return "--frames wants a whole number, got '" + value + "'";
    options.frames = *frames;
    return "";
}

std::string readDt(RunnerOptions& options, const std::string& value) {
    auto dt = parseFinite(value);
    if (!dt || *dt <= 0.0 || *dt > 1.0)
        return "--dt wants seconds per frame above 0 and at most 1, got '" + value + "'";
    options.dt = *dt;
    return "";
}

std::string readSeed(RunnerOptions& options, const std::string& value) {
    auto seed = parseFinite(value);
    if (!seed || *seed < 0.0) return "--seed wants seconds (0 or more), got '" + value + "'";
    options.seed = *seed;
    return "";
}

std::string readScreenshot(RunnerOptions& options, const std::string& value) {
    auto colon = value.find(':');
    auto frame = parseCount(value.substr(0, colon));
    std::string path = colon == std::string::npos ? "" : value.substr(colon + 1);
    const std::string suffix = ".png";
    if (!frame || path.size() <= suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "--screenshot wants FRAME:FILE.png, got '" + value + "'";
    options.screenshots.push_back({*frame, path});
    return "";
}

ValueReader intoText(std::string RunnerOptions::*member) {
    return [member](RunnerOptions& options, const std::string& value) {
        options.*member = value;
        return std::string();
    };
}

const std::vector<std::pair<std::string, ValueReader>>& valueOptions() {
    static const std::vector<std::pair<std::string, ValueReader>> table = {
        {"--size", readSize},
        {"--frames", readFrames},
        {"--dt", readDt},
        {"--seed", readSeed},
        {"--screenshot", readScreenshot},
        {"--script", intoText(&RunnerOptions::scriptPath)},
        {"--events", intoText(&RunnerOptions::eventsPath)},
        {"--assets", intoText(&RunnerOptions::assetsDir)},
        {"--user-data", intoText(&RunnerOptions::userDataDir)},
    };
    return table;
}

const ValueReader* valueReader(const std::string& name) {
    for (const auto& [option, reader] : valueOptions())
        if (option == name) return &reader;
    return nullptr;
}

// Options that only make sense together; checked once the whole line is read.
std::string checkCombination(const RunnerOptions& options, bool seedOrDtGiven) {
    if (options.headless && !options.frames) return "--headless needs --frames N";
    if (!options.headless && seedOrDtGiven)
        return "--seed and --dt need --headless (a window runs on the real clock)";
    for (const auto& shot : options.screenshots)
        if (options.frames && shot.frame >= *options.frames)
            return "--screenshot " + std::to_string(shot.frame) + ":" + shot.path +
                   " is past the last frame " + std::to_string(*options.frames - 1);
    return "";
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    bool seedOrDtGiven = false;
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            parsed.helpRequested = true;
        } else if (name == "--headless") {
            parsed.options.headless = true;
        } else if (name == "--demo") {
            parsed.options.demo = true;
        } else if (const ValueReader* reader = valueReader(name)) {
            if (i + 1 == arguments.size()) {
                parsed.error = name + " needs a value";
                break;
            }
            seedOrDtGiven = seedOrDtGiven || name == "--seed" || name == "--dt";
            parsed.error = (*reader)(parsed.options, arguments[++i]);
        } else {
            parsed.error = "unknown option '" + name + "' (see --help)";
        }
    }
    if (parsed.error.empty() && !parsed.helpRequested)
        parsed.error = checkCombination(parsed.options, seedOrDtGiven);
    return parsed;
}

std::string usageText() {
    return R"(Usage: brinefall [options]

Plays the game in a window, or runs it headless at a fixed step for tests and checks.

  --size WxH            frame size in pixels (default 1280x720)
  --assets DIR          asset folder (default ./assets)
  --user-data DIR       folder for saved settings (default: the player's data folder;
                        headless: a fresh folder deleted at exit)
  --events FILE.jsonl   write every engine event as one JSON object a line
  --script FILE         scripted input, one event a line (see below)
  --frames N            stop after N frames (frames count from 0)
  --demo                show the sample demo scene instead of the game
  --headless            no window and no sound device; needs --frames
  --dt SECONDS          headless step per frame (default 1/60)
  --seed SECONDS        headless clock start, so every run repeats exactly (default 0)
  --screenshot F:FILE.png
                        write frame F to a PNG once drawn (repeatable); a headless run
                        draws only the frames it captures
  -h, --help            this text

Script lines (# starts a comment; lines in frame order):
  FRAME down|move|up ID X Y    touch ID at pixel (X, Y), origin top-left
  FRAME background             the application goes to the background
  FRAME foreground             ... and comes back
  FRAME key NAME down|up       a key, e.g. "back"
  FRAME quit                   stop before frame FRAME is stepped
Events of frame F reach the engine just before frame F is stepped; consecutive touch lines
of one frame and kind reach it as one touch set.

A window plays sound through SDL2_mixer; a headless run has no sound device and only records
the sound calls (they show in the event log).

Exit codes: 0 done, 1 start-up failed, 2 bad option or script.
)";
}

}  // namespace brinefall
