// Setting up each screen, which reads the configuration again on purpose, against one parse
// of the files that set-up opened. Caches are warm, as after start-up: a set-up opens only
// the configuration files (and what it does not cache).
#include <benchmark/benchmark.h>

#include <functional>

#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/screens/PauseMenuScene.h"
#include "bench/FileDecoding.h"
#include "bench/FileOpenRecorder.h"
#include "bench/GameBenchSetup.h"
#include "bench/RatioReport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"

namespace {

struct Screen {
    const char* name;
    std::function<void()> setUp;
};

void gameOverAfterARun() {
    engine::Scene* scene = GameOverScene::scene();
    auto* over = static_cast<GameOverScene*>(scene->getChildren().front());
    over->setDistanceAndAchievements(1234, true, false, false, false, 57, 21, 1);
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        {"MainMenu", [] { MainMenu::scene(); }},
        {"CharacterMenu", [] { CharacterMenu::scene(); }},
        {"PlayScene", [] { GameFieldBaseScene::scene(); }},
        {"PauseMenu", [] { PauseMenuScene::scene(); }},
        {"GameOver", gameOverAfterARun},
    };
    return all;
}

// The scene and what it made go with the pool, outside the timing.
void dropScreen(benchmark::State& state) {
    state.PauseTiming();
    engine::AutoreleasePool::current().drain();
    state.ResumeTiming();
}

struct OpenedFiles {
    std::vector<std::string> paths;
    int opens = 0;
    std::string described;
};

// The second set-up's opens: the first may still load pictures that stay cached.
OpenedFiles filesOpenedBy(const Screen& screen) {
    screen.setUp();
    engine::AutoreleasePool::current().drain();
    bench::FileOpenRecorder recorder(bench::assetRoot());
    screen.setUp();
    engine::AutoreleasePool::current().drain();
    const auto opens = recorder.takeOpens();
    return {bench::decodingOrder(opens), bench::countOpens(opens), bench::describeOpens(opens)};
}

void registerScreen(const Screen& screen) {
    const OpenedFiles files = filesOpenedBy(screen);
    const std::string name = screen.name;
    benchmark::RegisterBenchmark(("SetUp/" + name).c_str(), [screen,
                                                             files](benchmark::State& state) {
        for (auto _ : state) {
            screen.setUp();
            dropScreen(state);
        }
        state.counters["opens"] = files.opens;
        state.SetLabel(files.described);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ParseOnce/" + name).c_str(), [files](benchmark::State& state) {
        for (auto _ : state) {
            bench::readAndDecode(files.paths);
            dropScreen(state);
        }
        state.counters["opens"] = static_cast<double>(files.paths.size());
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    bench::keepStandardOutputForTheReport();
    engine::Clock::useSimulatedTime(0.0);
    bench::useShippedGame();
    if (!bench::startToMainMenu()) return 1;
    std::vector<bench::RatioPair> pairs;
    for (const Screen& screen : screens()) {
        registerScreen(screen);
        pairs.push_back(
            {std::string("SetUp/") + screen.name, std::string("ParseOnce/") + screen.name});
    }
    const int code = bench::runWithRatios(argc, argv, std::move(pairs));
    bench::forgetGame();  // the caches' fonts and textures go before the process does
    return code;
}
