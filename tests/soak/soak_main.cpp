// brinefall-soak: the play bot and a restless host drive the game for many frames; prints what
// happened and how resident memory and the heap in use moved, and writes the samples as CSV.
// Exit status 0; 1 when the game did not start or the CSV could not be written; 2 for a bad
// command line; 3 when memory kept growing after warm-up. A sanitizer's report ends it sooner.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "tests/soak/SoakRun.h"

namespace {

constexpr int kMemoryGrew = 3;
// Under the address sanitizer the resident set also holds its quarantine of freed blocks and
// their shadow, which creep up for a long time; its exact count of the heap in use still judges.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentJudged = false;
#else
constexpr bool kResidentJudged = true;
#endif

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

bool writeCsv(const std::string& path, const brinefall::SoakResult& result) {
    std::ofstream csv(path);
    csv << "frame,simulated_seconds,vmrss_kib,heap_in_use_kib\n";
    for (std::size_t i = 0; i < result.resident.size(); ++i) {
        const long frame = result.resident[i].frame;
        csv << frame << ',' << static_cast<double>(frame) / 60.0 << ',' << result.resident[i].kib
            << ',' << result.heap[i].kib << '\n';
    }
    return static_cast<bool>(csv);
}

// Prints both curves and answers whether both stayed flat.
bool judgeMemory(const brinefall::SoakResult& result, const Options& options) {
    const brinefall::MemoryTrend resident =
        brinefall::MemoryTrend::of(result.resident, options.warmUpFrames);
    const brinefall::MemoryTrend heap =
        brinefall::MemoryTrend::of(result.heap, options.warmUpFrames);
    std::printf("resident: %s\nheap in use: %s\n", resident.summary().c_str(),
                heap.summary().c_str());
    if (!resident.canJudge()) {
        std::printf("memory: too few samples after warm-up to judge\n");
        return true;
    }
    const bool residentFlat = resident.isFlat(options.flatToleranceKib);
    const bool heapFlat = heap.isFlat(options.flatToleranceKib);
    std::printf("memory: resident %s%s, heap in use %s (tolerance %.0f KiB)\n",
                residentFlat ? "flat" : "growing",
                kResidentJudged ? "" : " (not judged: the sanitizer's own pages)",
                heapFlat ? "flat" : "growing", options.flatToleranceKib);
    return (residentFlat || !kResidentJudged) && heapFlat;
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
    const bool flat = judgeMemory(result, options);
    if (!options.csvPath.empty() && !writeCsv(options.csvPath, result)) {
        std::fprintf(stderr, "brinefall-soak: cannot write %s\n", options.csvPath.c_str());
        return 1;
    }
    return flat ? 0 : kMemoryGrew;
}
