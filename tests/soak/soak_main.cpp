// brinefall-soak: the play bot and a restless host drive the game for many frames; prints what
// happened and how resident memory moved, and writes the samples as CSV.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/soak/SoakRun.h"

namespace {

struct Options {
    brinefall::SoakSettings soak;
    std::string csvPath;
    long warmUpFrames = 18000;  // five simulated minutes
    double flatToleranceKib = 2048.0;
};

constexpr const char* kUsage =
    "usage: brinefall-soak --assets DIR [--frames N] [--seed N] [--dense] [--sample-every N]\n"
    "                      [--warm-up N] [--flat-tolerance KIB] [--csv FILE] [--events FILE]\n";

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--dense") {
            options.soak.tempo = brinefall::ChaosTempo::dense();
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        char* end = nullptr;
        const long number = std::strtol(value, &end, 10);
        const bool isNumber = end != value && *end == '\0' && number >= 0;
        if (option == "--assets")
            options.soak.assetsDir = value;
        else if (option == "--csv")
            options.csvPath = value;
        else if (option == "--events")
            options.soak.eventsPath = value;
        else if (!isNumber)
            return false;
        else if (option == "--frames")
            options.soak.frames = number;
        else if (option == "--seed")
            options.soak.seed = static_cast<unsigned>(number);
        else if (option == "--sample-every" && number > 0)
            options.soak.sampleEvery = number;
        else if (option == "--warm-up")
            options.warmUpFrames = number;
        else if (option == "--flat-tolerance")
            options.flatToleranceKib = static_cast<double>(number);
        else
            return false;
    }
    return !options.soak.assetsDir.empty();
}

std::string makeUserDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brinefall-soak-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

bool writeCsv(const std::string& path, const std::vector<brinefall::MemorySample>& samples) {
    std::ofstream csv(path);
    csv << "frame,simulated_seconds,vmrss_kib\n";
    for (const brinefall::MemorySample& s : samples)
        csv << s.frame << ',' << static_cast<double>(s.frame) / 60.0 << ',' << s.kib << '\n';
    return static_cast<bool>(csv);
}

void report(const brinefall::SoakResult& result, double wallSeconds) {
    const brinefall::ChaosTally& chaos = result.chaos;
    // The game's own prints may leave a line open.
    std::printf("\nframes rendered %ld, frames in the background %ld, wall %.1f s\n",
                result.framesRendered, result.framesAsleep, wallSeconds);
    std::printf(
        "chaos: %ld strays (%ld cancelled), %ld bursts, %ld pause taps (continue %ld, "
        "restart %ld, back %ld), %ld backgrounds (%ld surfaces re-created), %ld key presses, "
        "%ld focus losses\n",
        chaos.strays, chaos.cancels, chaos.bursts, chaos.pauseTaps, chaos.pauseChoices[0],
        chaos.pauseChoices[1], chaos.pauseChoices[2], chaos.backgrounds, chaos.surfacesRecreated,
        chaos.keyPresses, chaos.focusLosses);
    std::printf("bot: %d runs finished, best distance %d; characters unlocked %d\n",
                result.runsFinished, result.bestDistance, result.charactersUnlocked);
    std::printf("game events:");
    for (const auto& [name, count] : result.gameEvents)
        if (name != "input" && name != "log") std::printf(" %s=%ld", name.c_str(), count);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string userData = makeUserDataFolder();
    if (userData.empty()) {
        std::fprintf(stderr, "brinefall-soak: cannot create a user-data folder\n");
        return 2;
    }
    options.soak.userDataDir = userData;

    const auto start = std::chrono::steady_clock::now();
    const brinefall::SoakResult result = brinefall::runSoak(options.soak);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove_all(userData, ignored);
    if (!result.started) {
        std::fprintf(stderr, "brinefall-soak: the game did not start\n");
        return 1;
    }
    report(result, wall);
    const brinefall::MemoryTrend trend =
        brinefall::MemoryTrend::of(result.memory, options.warmUpFrames);
    std::printf("%s\n", trend.summary().c_str());
    std::printf("memory: %s (tolerance %.0f KiB)\n",
                !trend.canJudge()                        ? "too few samples after warm-up to judge"
                : trend.isFlat(options.flatToleranceKib) ? "flat"
                                                         : "growing",
                options.flatToleranceKib);
    if (!options.csvPath.empty() && !writeCsv(options.csvPath, result.memory)) {
        std::fprintf(stderr, "brinefall-soak: cannot write %s\n", options.csvPath.c_str());
        return 1;
    }
    return 0;
}
