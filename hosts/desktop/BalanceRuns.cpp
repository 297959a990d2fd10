/*
 * Plays the bot over a range of seeds, each in a forked child, and gathers how the runs went. The
 * parent keeps as many children going as it has cores; a child plays its seed with playSeed,
 * writes one line of text to its pipe and exits. The parent waits for whichever child ends first,
 * decodes its line and files the outcome by seed. The first error stops new children from
 * starting, lets the running ones finish and empties the whole result.
 */
#include "hosts/desktop/BalanceRuns.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/core/Events.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "hosts/desktop/AppStart.h"
#include "hosts/desktop/RunSession.h"
#include "hosts/desktop/bot/PlayBot.h"

namespace brinefall {

namespace {

// What the events of a run say about its end.
struct EndWatch {
    // Ends the frame loop in playSeed once set.
    bool over = false;
    std::string firstHit;

    void note(const std::string& event, const std::vector<engine::EventField>& fields) {
        if (event == "game_over") over = true;
        // Only the first hit that names its source is kept. A hit without a "by" field leaves
        // firstHit empty, so the next one can still fill it.
        if (event != "character_hit" || !firstHit.empty()) return;
        for (const engine::EventField& field : fields)
            if (field.key == "by") firstHit = field.value;
    }
};

RunnerOptions seedOptions(const BalanceSettings& settings, long seed) {
    RunnerOptions options;
    options.headless = true;
    options.noJvm = true;
    options.bot = true;
    options.seed = static_cast<double>(seed);
    options.frames = settings.frames;
    options.assetsDir = settings.assetsDir;
    options.width = settings.width;
    options.height = settings.height;
    return options;
}

// Reads the shared play scene, so it has to be called while the session is still open. Without a
// play scene the figures stay 0.
SeedOutcome outcomeOf(long seed, const EndWatch& watch) {
    SeedOutcome outcome;
    outcome.seed = seed;
    // The death must never be empty, as both decode and the CSV reader refuse that; hence
    // "unknown" for a game over without a named hit.
    outcome.death =
        watch.over ? (watch.firstHit.empty() ? "unknown" : watch.firstHit) : SeedOutcome::kAlive;
    if (const GameFieldBaseScene* play = GameFieldBaseScene::shared()) {
        outcome.distance = static_cast<int>(play->distance);
        outcome.coins = play->coins;
        outcome.kills = play->kills;
        outcome.bosses = play->getField()->getBossesKilledCount();
    }
    return outcome;
}

// A child's answer on its pipe: the outcome's fields, or "error" and the reason.
std::string encode(const SeedOutcome& outcome) {
    std::ostringstream line;
    // The death goes last because it may hold blanks, as in "7 1234 2 90 15 obstacle 3"; the
    // fields before it are plain numbers.
    line << outcome.seed << ' ' << outcome.distance << ' ' << outcome.bosses << ' ' << outcome.coins
         << ' ' << outcome.kills << ' ' << outcome.death;
    return line.str();
}

bool decode(const std::string& text, SeedOutcome& outcome) {
    std::istringstream line(text);
    line >> outcome.seed >> outcome.distance >> outcome.bosses >> outcome.coins >> outcome.kills;
    if (!line) return false;
    // Skips the blank after the kills, then takes the rest of the line whole, so "obstacle 3"
    // stays in one piece.
    std::getline(line >> std::ws, outcome.death);
    return !outcome.death.empty();
}

// Counts the cores this process is allowed on, which can be fewer than the machine has. If that
// cannot be found out, the runs go one at a time.
int usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so the loop goes on from where it stopped. On
        // failure it gives up, and the parent judges the answer by what arrived.
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, buffer + got);
    return text;
}

// In the child: the log of a bot run is noise here, so it goes nowhere.
[[noreturn]] void runChild(const BalanceSettings& settings, long seed, int answer) {
    // The answer goes through a descriptor of its own, so sending standard output and error away
    // does not touch it.
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    std::string error;
    const SeedOutcome outcome = playSeed(settings, seed, error);
    writeAll(answer, error.empty() ? encode(outcome) : "error " + error);
    close(answer);
    // _exit skips the flushing of stdio as well as exit handlers and static destructors, which the
    // child inherited from the parent; so the flush is done by hand.
    std::fflush(nullptr);
    _exit(0);
}

// Kept in a map by process id: the seed to name in messages, and the parent's reading end of the
// pipe.
struct Child {
    long seed;
    int answer;
};

}  // namespace

// On failure a default outcome comes back with `error` set, so callers must look at `error` and
// not at the outcome.
SeedOutcome playSeed(const BalanceSettings& settings, long seed, std::string& error) {
    const RunnerOptions options = seedOptions(settings, seed);
    std::unique_ptr<RunSession> session = RunSession::open(options, nullptr, error);
    if (!session) return {};
    PlayBot bot;
    session->setExtraInput([&bot](float dt) { return bot.touchesFor(dt); });
    EndWatch watch;
    engine::setEventSink(
        [&watch](const std::string& event, const std::vector<engine::EventField>& fields) {
            watch.note(event, fields);
        });
    // The seed is the starting time of the simulated clock, set before the application starts so
    // that the game runs on it from its first frame.
    engine::Clock::useSimulatedTime(options.seed);
    engine::Director::shared().setDrawingEnabled(false);
    if (!startApplication(false, options.width, options.height)) {
        error = "the game did not start (check-config lists why)";
        return {};
    }
    const float dt = static_cast<float>(options.dt);
    // Ends at the frame limit, at the first game over or when a step answers false. The default
    // limit of 200000 frames of 1/60 s is about 55 minutes of play.
    for (long frame = 0; frame < settings.frames && !watch.over; ++frame) {
        session->setFrame(frame);
        if (!session->step({}, dt)) break;
    }
    const SeedOutcome outcome = outcomeOf(seed, watch);
    // The sink refers to the local `watch`, so it is taken off before that goes out of scope.
    engine::setEventSink(nullptr);
    return outcome;
}

std::vector<SeedOutcome> playSeeds(const BalanceSettings& settings, std::string& error) {
    // Text still in stdio buffers would be copied into each child by fork and could be written a
    // second time by the child's own flush.
    std::fflush(nullptr);
    const int parallel = usableCores();
    std::map<pid_t, Child> running;
    std::map<long, SeedOutcome> outcomes;
    long next = 1;
    // Goes on while there are seeds to start or children to wait for; every pass fills the free
    // places and then waits for one child to end.
    while (next <= settings.seeds || !running.empty()) {
        while (next <= settings.seeds && static_cast<int>(running.size()) < parallel) {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) {
                error = "cannot make a pipe for seed " + std::to_string(next);
                break;
            }
            const pid_t pid = fork();
            if (pid == 0) {
                // runChild does not return, so the child never goes on with the parent's loop.
                close(pipeEnds[0]);
                runChild(settings, next, pipeEnds[1]);
            }
            // readAll stops only when no writing end is open. Closing the parent's copy here,
            // before the next fork, also keeps later children from inheriting it.
            close(pipeEnds[1]);
            if (pid < 0) {
                close(pipeEnds[0]);
                error = "cannot start the run of seed " + std::to_string(next);
                break;
            }
            running[pid] = {next++, pipeEnds[0]};
        }
        // Reached when a start failed with no child running: there is nothing to wait for.
        if (running.empty()) break;
        // A child's answer is a line, well within a pipe's buffer: read once it has ended.
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        auto child = running.find(ended);
        if (child == running.end()) continue;
        const std::string answer = readAll(child->second.answer);
        close(child->second.answer);
        SeedOutcome outcome;
        const std::string seedName = "seed " + std::to_string(child->second.seed) + ": ";
        // An outcome line starts with the seed's number, so it cannot be taken for an error.
        if (answer.rfind("error ", 0) == 0) {
            if (error.empty()) error = seedName + answer.substr(6);
        } else if (!decode(answer, outcome)) {
            if (error.empty()) error = seedName + "the run ended without an answer (crashed?)";
        } else {
            // Children end in any order; the map by seed puts the outcomes back in order.
            outcomes[outcome.seed] = outcome;
        }
        running.erase(child);
        if (!error.empty()) next = settings.seeds + 1;  // let the running ones end, start none
    }
    // One failed seed drops all outcomes, so figures are not computed from part of the seeds.
    if (!error.empty()) return {};
    std::vector<SeedOutcome> ordered;
    for (const auto& [seed, outcome] : outcomes) ordered.push_back(outcome);
    return ordered;
}

}  // namespace brinefall
