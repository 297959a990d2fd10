// Start-up to the main menu, headless (sheets decoded, configuration read, no drawing),
// against reading and decoding the same files with nothing else. The files are those the
// start-up opened, learnt from a first start.
#include <benchmark/benchmark.h>

#include "bench/FileDecoding.h"
#include "bench/FileOpenRecorder.h"
#include "bench/GameBenchSetup.h"
#include "bench/RatioReport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Clock.h"

namespace {

// Two seconds a repetition: a start takes tens of milliseconds on a shared machine.
constexpr double kSecondsPerRepetition = 2.0;

struct StartupFiles {
    std::vector<std::string> paths;
    int opens = 0;
    std::string described;
};

const StartupFiles& startupFiles() {
    static const StartupFiles files = [] {
        bench::forgetGame();
        bench::FileOpenRecorder recorder(bench::assetRoot());
        bench::startToMainMenu();
        const auto opens = recorder.takeOpens();
        bench::forgetGame();
        return StartupFiles{bench::decodingOrder(opens), bench::countOpens(opens),
                            bench::describeOpens(opens)};
    }();
    return files;
}

void StartupToMainMenu(benchmark::State& state) {
    const StartupFiles& files = startupFiles();
    for (auto _ : state) {
        if (!bench::startToMainMenu()) {
            state.SkipWithError("the main menu never came");
            break;
        }
        state.PauseTiming();
        bench::forgetGame();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(files.paths.size());
    state.counters["opens"] = files.opens;
    state.SetLabel(files.described);
}

void ReadAndDecodeStartupFiles(benchmark::State& state) {
    const StartupFiles& files = startupFiles();
    for (auto _ : state) {
        bench::readAndDecode(files.paths);
        state.PauseTiming();
        bench::forgetGame();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(files.paths.size());
    state.counters["opens"] = static_cast<double>(files.paths.size());
}

}  // namespace

BENCHMARK(StartupToMainMenu)->Unit(benchmark::kMillisecond)->MinTime(kSecondsPerRepetition);
BENCHMARK(ReadAndDecodeStartupFiles)->Unit(benchmark::kMillisecond)->MinTime(kSecondsPerRepetition);

int main(int argc, char** argv) {
    bench::keepStandardOutputForTheReport();
    engine::Clock::useSimulatedTime(0.0);
    bench::useShippedGame();
    return bench::runWithRatios(argc, argv, {{"StartupToMainMenu", "ReadAndDecodeStartupFiles"}});
}
