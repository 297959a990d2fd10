#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/desktop/HeadlessRun.h"
#include "hosts/desktop/InputScript.h"
#include "hosts/desktop/RunSession.h"
#include "hosts/desktop/RunnerOptions.h"
#include "hosts/desktop/WindowedRun.h"

namespace {

constexpr int kBadInput = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "brinefall: %s\n", message.c_str());
    return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brinefall;
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpRequested) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) return fail(parsed.error);
    const RunnerOptions& options = parsed.options;

    InputScript script;
    if (!options.scriptPath.empty()) script = InputScript::load(options.scriptPath);
    if (!script.error.empty()) return fail(script.error);
    ScriptPlayer player(std::move(script.events));

    std::string error;
    std::unique_ptr<RunSession> session = RunSession::open(options, error);
    if (!session) return fail(error);
    const int code = options.headless ? runHeadless(options, *session, player)
                                      : runWindowed(options, *session, player);
    session.reset();
    SDL_Quit();
    return code;
}
