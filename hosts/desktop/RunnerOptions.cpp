/*
 * Turns the command line into a `RunnerOptions`, or into one message about the first thing wrong
 * with it. `parseOptions` walks the arguments once, sets plain flags itself and hands an option
 * with a value to the reader found in a table. A reader checks its value, stores it only if it is
 * good, and answers an error text that is empty on success. Rules that involve several options
 * wait until the walk is over, so the order on the line does not matter to them. For those rules
 * `given` remembers which options were typed, which the stored values alone cannot tell.
 */
#include "hosts/desktop/RunnerOptions.h"

#include <algorithm>
#include <functional>

#include "hosts/desktop/RunLimits.h"
#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

using ValueReader = std::function<std::string(RunnerOptions&, const std::string&)>;

// Splits at the first 'x': "1280x720" gives 1280 and 720. Without an 'x' the whole value is tried
// as the width, the height stays empty and the value is refused.
std::string readSize(RunnerOptions& options, const std::string& value) {
    auto cross = value.find('x');
    auto width = parseCount(value.substr(0, cross));
    auto height = cross == std::string::npos ? std::nullopt : parseCount(value.substr(cross + 1));
    // The range is checked while the numbers are still long, so the casts to int below cannot cut
    // anything off.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxRunPixels ||
        *height > kMaxRunPixels)
        return "--size wants WIDTHxHEIGHT in pixels (e.g. 1280x720), got '" + value + "'";
    options.width = static_cast<int>(*width);
    options.height = static_cast<int>(*height);
    return "";
}

std::string readFrames(RunnerOptions& options, const std::string& value) {
    auto frames = parseCount(value);
    // The limit itself is allowed: 2160000 passes and 2160001 does not. The end line of a replay
    // is held to the same limit.
    if (!frames || *frames > kMaxRunFrames)
        return "--frames wants a whole number up to " + std::to_string(kMaxRunFrames) + ", got '" +
               value + "'";
    options.frames = *frames;
    return "";
}

std::string readDt(RunnerOptions& options, const std::string& value) {
    auto dt = parseFinite(value);
    // Stricter than a replay's step line, which may hold a 0 that a window's clock produced.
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
    // Only the first colon separates, so a path may contain more of them: "30:a:b.png" is frame 30
    // and file "a:b.png". Whether the frame lies within the run is left to `checkCombination`,
    // since --frames may come later on the line.
    auto colon = value.find(':');
    auto frame = parseCount(value.substr(0, colon));
    std::string path = colon == std::string::npos ? "" : value.substr(colon + 1);
    const std::string suffix = ".png";
    // The length test refuses a bare ".png" and also keeps the subtraction below from wrapping
    // around on a shorter path.
    if (!frame || path.size() <= suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "--screenshot wants FRAME:FILE.png, got '" + value + "'";
    // Appends, so the option can be repeated and even name one frame twice with different files.
    options.screenshots.push_back({*frame, path});
    return "";
}

std::string readFocusPause(RunnerOptions& options, const std::string& value) {
    if (value != "on" && value != "off")
        return "--focus-pause wants on or off, got '" + value + "'";
    // Stays unset when the option is absent, which is not the same as off: `RunSession::open`
    // overrides and saves the player's setting only when a value is here.
    options.focusPause = value == "on";
    return "";
}

std::string readPracticeBoss(RunnerOptions& options, const std::string& value) {
    auto kind = parseCount(value);
    if (!kind || *kind >= kPracticeBossKinds)
        return "--practice-boss wants a boss kind from 0 to " +
               std::to_string(kPracticeBossKinds - 1) + ", got '" + value + "'";
    // An optional, so that kind 0 counts as a choice. Code that asks whether a practice start was
    // wanted must test the optional and not the number.
    options.start.practiceBoss = static_cast<int>(*kind);
    return "";
}

// Makes the reader for options that are plain text, such as paths. The value is stored unchecked,
// a repeated option keeps the last one, and an empty value for --replay or --record counts as not
// given, because later code tests those paths with `empty()`. The member pointer is captured by
// copy, so the reader outlives this call.
ValueReader intoText(std::string RunnerOptions::*member) {
    return [member](RunnerOptions& options, const std::string& value) {
        options.*member = value;
        return std::string();
    };
}

// Holds the options that take a value; flags are handled in `parseOptions`. A new entry also needs
// its lines in `usageText`, and a place in the list of `checkReplay` if a replay brings that
// setting itself.
const std::vector<std::pair<std::string, ValueReader>>& valueOptions() {
    // Built on the first call and kept until exit, which is why `valueReader` may hand out
    // pointers into it.
    static const std::vector<std::pair<std::string, ValueReader>> table = {
        {"--size", readSize},
        {"--frames", readFrames},
        {"--dt", readDt},
        {"--seed", readSeed},
        {"--screenshot", readScreenshot},
        {"--script", intoText(&RunnerOptions::scriptPath)},
        {"--record", intoText(&RunnerOptions::recordPath)},
        {"--replay", intoText(&RunnerOptions::replayPath)},
        {"--practice-boss", readPracticeBoss},
        {"--focus-pause", readFocusPause},
        {"--events", intoText(&RunnerOptions::eventsPath)},
        {"--frame-cpu", intoText(&RunnerOptions::frameCpuPath)},
        {"--assets", intoText(&RunnerOptions::assetsDir)},
        {"--user-data", intoText(&RunnerOptions::userDataDir)},
        {"--host-jar", intoText(&RunnerOptions::hostJar)},
    };
    return table;
}

// Wants the exact name, so "--size=1280x720" finds nothing. Null makes `parseOptions` report an
// unknown option.
const ValueReader* valueReader(const std::string& name) {
    for (const auto& [option, reader] : valueOptions())
        if (option == name) return &reader;
    return nullptr;
}

// What a replay brings itself, so it cannot come from the command line as well.
std::string checkReplay(const std::vector<std::string>& given) {
    // The order of this list, not of the command line, decides which option is named when several
    // clash: "--seed 3 --size 640x480" beside --replay complains about --size. Options missing
    // from the list, such as --frames, --events or --screenshot, may be combined with a replay.
    for (const char* option :
         {"--size", "--seed", "--dt", "--script", "--record", "--demo", "--practice-boss",
          "--user-data", "--bot", "--focus-pause", "--watch"})
        if (std::find(given.begin(), given.end(), option) != given.end())
            return std::string(
                       "--replay brings its own size, seed, steps, input, start and "
                       "saved data: drop ") +
                   option;
    return "";
}

// Options that only make sense together; checked once the whole line is read.
std::string checkCombination(const RunnerOptions& options, const std::vector<std::string>& given) {
    // Looks at what was typed, because a value equal to the default would look the same in
    // `options`.
    const bool seedOrDtGiven = std::find(given.begin(), given.end(), "--seed") != given.end() ||
                               std::find(given.begin(), given.end(), "--dt") != given.end();
    // Returns whatever the outcome, so none of the rules below apply to a replay. A headless one
    // may therefore leave out --frames: the recording knows its own length.
    if (!options.replayPath.empty()) return checkReplay(given);
    if (options.start.demo && options.start.practiceBoss)
        return "--practice-boss needs the game, not --demo";
    if (options.watch != WatchMode::Off && options.start.demo)
        return "--watch needs the game, not --demo";
    // What the watch reloads is not in the recording, so a replay could not repeat it.
    if (options.watch != WatchMode::Off && !options.recordPath.empty())
        return "--watch changes the content while playing: it cannot be recorded";
    // Asks only whether a count was given; its range was checked by `readFrames`.
    if (options.headless && !options.frames) return "--headless needs --frames N";
    if (!options.headless && seedOrDtGiven)
        return "--seed and --dt need --headless (a window runs on the real clock)";
    // Frames count from 0, so with --frames 100 a screenshot of frame 99 is accepted and one of
    // frame 100 refused. A window run without --frames has no last frame to compare with, and the
    // test is skipped.
    for (const auto& shot : options.screenshots)
        if (options.frames && shot.frame >= *options.frames)
            return "--screenshot " + std::to_string(shot.frame) + ":" + shot.path +
                   " is past the last frame " + std::to_string(*options.frames - 1);
    return "";
}

}  // namespace

// Each entry is taken as an option, so the caller must leave out the program's name. After an
// error the options are only partly filled: look at `error` before using them.
ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            // The walk goes on after this, so a bad option later on the line still sets `error`
            // beside `helpRequested`.
            parsed.helpRequested = true;
        } else if (name == "--headless") {
            // Not added to `given`, as no rule looks for it there; the same goes for --no-jvm.
            parsed.options.headless = true;
        } else if (name == "--demo") {
            parsed.options.start.demo = true;
            given.push_back(name);
        } else if (name == "--bot") {
            parsed.options.bot = true;
            given.push_back(name);
        } else if (name == "--watch" || name == "--watch=keep") {
            // With both forms on the line the last one wins.
            parsed.options.watch = name == "--watch" ? WatchMode::RestartRun : WatchMode::KeepRun;
            // One name for both forms, so that `checkReplay` finds either of them.
            given.push_back("--watch");
        } else if (name == "--no-jvm") {
            parsed.options.noJvm = true;
        } else if (const ValueReader* reader = valueReader(name)) {
            // Only the end of the line counts as a missing value. The next argument is taken even
            // if it looks like an option: "--script --demo" stores "--demo" as the script's path.
            if (i + 1 == arguments.size()) {
                parsed.error = name + " needs a value";
                break;
            }
            given.push_back(name);
            // The increment steps over the value, so the loop does not read it as an option. A
            // message from the reader ends the loop through its condition.
            parsed.error = (*reader)(parsed.options, arguments[++i]);
        } else {
            parsed.error = "unknown option '" + name + "' (see --help)";
        }
    }
    // Skipped for --help, so that asking for the text is not answered with a complaint about a
    // combination.
    if (parsed.error.empty() && !parsed.helpRequested)
        parsed.error = checkCombination(parsed.options, given);
    return parsed;
}

// The numbers in this text are typed by hand, while the error messages take theirs from
// RunLimits.h. When a limit, a default or the number of boss kinds changes, change it here too.
// The text is a raw string: line breaks and spaces are printed as they stand, and a closing
// parenthesis directly followed by a double quote would end it.
std::string usageText() {
    return R"(Usage: brinefall [options]
  or:  brinefall check-config [--assets DIR]
  or:  brinefall balance [--seeds N] [--frames N] [--assets DIR] [--compare OLD_DIR] --out DIR
  or:  brinefall draw-paths --out FILE.png [--assets DIR] [--size WxH]

Plays the game in a window, or runs it headless at a fixed step for tests and checks.
check-config checks the configuration (the three property lists, the sprite sheets, and the
pictures, sounds and fonts they name) and lists every problem with its file and key; exit
status 1 with errors, 0 with warnings only.
balance plays the play bot headless over seeds 1 to N (default 20; at most 200000 frames each,
up to the first game over), as many at once as there are cores, and writes balance.csv (seed,
distance, bosses down, coins, kills, the kind that hit the character), balance.md (medians,
quartiles, the share of runs that beat each boss, deaths by kind) and balance.png (runs still
alive against distance, the boss calls marked, deaths by kind) into DIR; --compare draws an
earlier report's curve and bars beside.
draw-paths draws every obstacle kind of GameInfo.plist and every trajectory kind (landscape
and portrait) as the game flies them, at 60 frames a second, at speed factor 1 and at the
factor a boss fight leaves, over the visible area of a WxH screen (default 1280x720).

  --size WxH            frame size in pixels (default 1280x720)
  --assets DIR          asset folder (default: the installed game's, else ./assets)
  --user-data DIR       folder for saved settings (default: the player's data folder;
                        headless: a fresh folder deleted at exit)
  --events FILE.jsonl   write every engine event as one JSON object a line
  --frame-cpu FILE      write each frame's processor time on the game thread, in
                        microseconds, one line a frame (for the benchmarks)
  --script FILE         scripted input, one event a line (see below)
  --frames N            stop after N frames (frames count from 0)
  --demo                show the sample demo scene instead of the game
  --practice-boss N     start a run straight into the announcement of boss kind N (0 to 3)
  --bot                 the play bot plays: menus, runs, bosses, game over, restarts
  --record FILE         write the run to a replay file: seed, size, saved data, every
                        input with its frame (a window run then keeps its own clock)
  --replay FILE         play a replay file back, in a window or with --headless (it brings
                        size, seed, steps, input and a copy of the saved data; --frames may
                        cut it short); a damaged file or one of another version is refused
  --no-jvm              start no JVM: the game services' calls only show in the event
                        log, and the rating step at game over ends at once (between
                        frames), so whole loops play (by default a JVM runs the desktop
                        game services; it is looked for through JAVA_HOME, then the JDK
                        of the build)
  --host-jar FILE       jar of the host class (default: the installed game's, else the
                        one of this build)
  --focus-pause on|off  pause a run when the window loses the focus (remembered; on by
                        default)
  --watch               live reload: when a file in the asset folder changes, check the
                        content; with errors list them over the game and keep playing
                        with what it had, else reload it and rebuild the screen (a run
                        restarts with it); a headless run then keeps to the wall clock
  --watch=keep          the same, but a run goes on and what spawns from then on is new
  --headless            no window and no sound device; needs --frames
  --dt SECONDS          headless step per frame (default 1/60)
  --seed SECONDS        headless clock start, so every run repeats exactly (default 0)
  --screenshot F:FILE.png
                        write frame F to a PNG once drawn (repeatable); a headless run
                        draws only the frames it captures
  -h, --help            this text

Controls (touch and mouse work beside them: drag on the left to steer, hold on the right
to fire, tap buttons):
  steer                 arrows, W A S D, the left stick or the d-pad
  fire                  Space, the south button (A) or the right trigger
  pause and resume      Esc, P or Start
  menus                 arrows / d-pad / left stick move the focus, Enter, Space or the
                        south button press it, Esc, Backspace or the east button (B) go back
  fullscreen            F11 or Alt+Enter (remembered); the window can also be resized
  screenshot            F12, into "screenshots" in the user-data folder (the path is logged)
  sound                 M mutes, - and = set the music volume, [ and ] the effects volume
                        (remembered)
  A window that loses the focus during a run pauses it (--focus-pause off to stop that).

Script lines (# starts a comment; lines in frame order):
  FRAME down|move|up ID X Y    touch ID (0 to 1000000; the bot's fingers have the ids
                               above) at pixel (X, Y), origin top-left; a touch goes down
                               before it moves or lifts
  FRAME background             the application goes to the background
  FRAME foreground             ... and comes back
  FRAME focus_lost             the window loses the keyboard focus
  FRAME key NAME down|up       a key by its name in lower case: "left", "w", "space",
                               "return", "back" (Escape), "pad_a", "stick_up", ...
  FRAME quit                   stop before frame FRAME is stepped
Events of frame F reach the engine just before frame F is stepped; consecutive touch lines
of one frame and kind reach it as one touch set.

A window plays sound through SDL2_mixer; a headless run has no sound device and only records
the sound calls (they show in the event log).

Exit codes: 0 done, 1 start-up failed, 2 bad option or script.
)";
}

}  // namespace brinefall
