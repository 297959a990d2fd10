/*
 * Runs the game on a desktop from its command line. The first argument may choose one of three
 * commands that run instead of the game; otherwise the arguments become options, and a replay or
 * an input script may supply the input. The order matters: a replay's values must be in the
 * options before the session opens, and the bot and the content watch hook into the open session
 * before the headless or windowed loop starts. The loop's result becomes the exit code once the
 * engine, the session and SDL have been shut down in that order.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Teardown.h"
#include "hosts/desktop/BalanceCommand.h"
#include "hosts/desktop/CheckConfigCommand.h"
#include "hosts/desktop/ContentWatch.h"
#include "hosts/desktop/DrawPathsCommand.h"
#include "hosts/desktop/HeadlessRun.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/ReplayFile.h"
#include "hosts/desktop/RunSession.h"
#include "hosts/desktop/RunnerOptions.h"
#include "hosts/desktop/ThrowAwayFolder.h"
#include "hosts/desktop/WindowedRun.h"
#include "hosts/desktop/bot/PlayBot.h"

namespace {

constexpr int kBadInput = 2;

// Hands back the exit code, so a caller can report and leave in one `return fail(...)`.
int fail(const std::string& message) {
    std::fprintf(stderr, "brinefall: %s\n", message.c_str());
    return kBadInput;
}

// A replay decides what the command line would otherwise: size, seed, start and length.
void takeFromReplay(const brinefall::ReplayFile& replay, brinefall::RunnerOptions& options) {
    options.width = replay.width;
    options.height = replay.height;
    options.seed = replay.seed;
    options.start = replay.start;
    // A shorter length asked for in the options wins, but a replay cannot run past its recording:
    // for 600 recorded frames, an option of 200 gives 200, 900 gives 600, and none gives 600.
    options.frames = std::min(options.frames.value_or(replay.frames), replay.frames);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brinefall;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "check-config")
        return runCheckConfig({arguments.begin() + 1, arguments.end()});
    if (!arguments.empty() && arguments.front() == "balance")
        return runBalance({arguments.begin() + 1, arguments.end()});
    if (!arguments.empty() && arguments.front() == "draw-paths")
        return runDrawPaths({arguments.begin() + 1, arguments.end()});
    const ParsedOptions parsed = parseOptions(arguments);
    if (parsed.helpRequested) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) return fail(parsed.error);
    RunnerOptions options = parsed.options;

    ReplayFile replay;
    InputScript script;
    if (!options.replayPath.empty()) {
        replay = ReplayFile::load(options.replayPath);
        if (!replay.error.empty()) return fail("cannot replay " + replay.error);
        takeFromReplay(replay, options);
        // Only the events move out of the replay; its steps and saved files stay in place for the
        // step player and the session below.
        script.events = std::move(replay.events);
    } else if (!options.scriptPath.empty()) {
        script = InputScript::load(options.scriptPath);
        if (!script.error.empty()) return fail(script.error);
    }
    // A recorded window run starts its clock now, so that the replay draws the same numbers.
    if (!options.headless && !options.recordPath.empty()) options.seed = engine::Clock::now();
    ScriptPlayer player(std::move(script.events));
    const bool replaying = !options.replayPath.empty();
    // Without a replay the list has a single entry built from `options.dt`. Only the headless run
    // then uses it, as the windowed run gets a null pointer unless replaying.
    StepPlayer steps(replaying ? replay.steps
                               : std::vector<FrameStep>{{0, static_cast<float>(options.dt)}});

    std::string error;
    std::unique_ptr<RunSession> session =
        RunSession::open(options, replaying ? &replay.savedFiles : nullptr, error);
    if (!session) return fail(error);
    PlayBot bot;
    // The session keeps a reference to `bot`, as it later does to `watch`, so both must still
    // exist whenever it runs a frame.
    if (options.bot) session->setExtraInput([&bot](float dt) { return bot.touchesFor(dt); });
    std::unique_ptr<ContentWatch> watch;
    if (options.watch != WatchMode::Off) {
        watch = ContentWatch::open(options.assetsDir, options.watch, options.headless, options.dt,
                                   error);
        if (!watch) return fail(error);
        session->setBeforeFrame([&watch] { watch->beforeFrame(); });
    }
    const int code = options.headless
                         ? runHeadless(options, *session, player, steps)
                         : runWindowed(options, *session, player, replaying ? &steps : nullptr);
    // Scenes, sheets, fonts and textures go while the host services still run, so that
    // nothing the engine made outlives the run.
    engine::tearDownEngine();
    session.reset();
    SDL_Quit();
    // Stopped by a signal: cleaned up, but not a run that finished.
    if (const int signal = stopSignal()) return 128 + signal;
    // Reached only when no signal stopped the run; an interrupt, signal 2, has already returned
    // 130 above.
    return code;
}
