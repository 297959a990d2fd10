// The soak program, short and seeded: a few thousand frames of the play bot and a restless host
// with every act of the chaos coming often. The sanitizer build stops the program at the first
// report and checks for leaks at its exit, so a clean exit status is the main finding.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/soak/ResidentMemory.h"
#include "tests/support/TestFiles.h"

namespace {

struct SoakOutput {
    int status = -1;
    std::string report;
    std::string events;
    std::string csv;
};

SoakOutput soak(const TempDir& folder, const std::string& name, long frames, unsigned seed) {
    const std::string prefix = folder.file(name);
    const std::string command = std::string(BRINEFALL_SOAK) + " --assets " + BRINEFALL_ASSETS +
                                " --dense --frames " + std::to_string(frames) + " --seed " +
                                std::to_string(seed) + " --sample-every 100 --events " + prefix +
                                ".events --csv " + prefix + ".csv > " + prefix + ".txt 2> " +
                                prefix + ".stderr";
    SoakOutput output;
    output.status = std::system(command.c_str());
    output.report = fileText(prefix + ".txt");
    output.events = fileText(prefix + ".events");
    output.csv = fileText(prefix + ".csv");
    if (output.status != 0) output.report += fileText(prefix + ".stderr");
    return output;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every act of the host reaches the game, and the game goes through a whole session: runs,
// pauses and resumes, restarts, game overs with their rating step, back to the selection, the
// progress saved on each trip to the background, a new surface, unlocks bought with the coins.
TEST(Soak, ShortSeededRunReachesEveryActAndEndsClean) {
    TempDir folder;
    const SoakOutput run = soak(folder, "dense", 5000, 11);
    ASSERT_EQ(run.status, 0) << run.report;

    for (const char* seen :
         {" input kind=down id=7", " input kind=cancel", " input kind=background",
          " input kind=foreground", " input kind=key_down key=", " input kind=key_up key=",
          " input kind=focus_lost", " input kind=surface_created", " run_paused", " run_resumed",
          " run_restart", " game_over", " scene_pop layer=GameFieldBaseScene running=CharacterMenu",
          " settings_flush file=UserSettings.plist ok=1", " host_call method=rateApp",
          " host_callback method=doneRateAction"}) {
        EXPECT_TRUE(has(run.events, seen)) << "never seen: " << seen;
    }
    // The first character is always there; any more were bought with the stored coins.
    const std::size_t unlocked = run.report.find("characters unlocked ");
    ASSERT_NE(unlocked, std::string::npos) << run.report;
    EXPECT_GT(std::atoi(run.report.c_str() + unlocked + 20), 1) << run.report;
    EXPECT_TRUE(has(run.report, "frames rendered 5000,")) << run.report;

    // The samples are the process's own memory, one line per 100 frames.
    ASSERT_TRUE(has(run.csv, "frame,simulated_seconds,vmrss_kib,heap_in_use_kib\n0,0,")) << run.csv;
    EXPECT_TRUE(has(run.csv, "\n4900,")) << run.csv;
}

// A soak failure is worth only what can be replayed: the seed alone decides the run, touch for
// touch and event for event.
TEST(Soak, TheSameSeedRepeatsTheRun) {
    TempDir folder;
    const SoakOutput first = soak(folder, "first", 2500, 5);
    const SoakOutput second = soak(folder, "second", 2500, 5);
    ASSERT_EQ(first.status, 0) << first.report;
    ASSERT_EQ(second.status, 0) << second.report;
    EXPECT_TRUE(has(first.events, " input kind=down"));
    EXPECT_EQ(first.events, second.events);
}

using brinefall::MemorySample;
using brinefall::MemoryTrend;

// Samples every 600 frames for an hour: `kib(frame)` gives the curve.
template <typename Curve>
std::vector<MemorySample> hourOf(Curve kib) {
    std::vector<MemorySample> samples;
    for (long frame = 0; frame <= 216000; frame += 600) samples.push_back({frame, kib(frame)});
    return samples;
}

// The judgement of a flat curve: warm-up growth and noise pass, a slow steady leak and a late
// step do not, and a run too short to judge is never called flat.
TEST(SoakMemoryTrend, TellsFlatFromGrowing) {
    constexpr long kWarmUp = 18000;
    constexpr double kTolerance = 2048.0;
    struct Case {
        const char* name;
        std::vector<MemorySample> samples;
        bool flat;
    };
    const std::vector<Case> cases = {
        {"warm-up then level with noise",
         hourOf([](long f) { return f < kWarmUp ? 20000 + f : 40000 + (f / 600 % 7) * 300; }),
         true},
        {"a boss's textures coming and going",
         hourOf([](long f) { return 40000L + (f / 6000 % 2) * 3000; }), true},
        {"a leak of 3 MiB an hour", hourOf([](long f) { return 40000 + f * 3072 / 216000; }),
         false},
        {"a step in the last quarter", hourOf([](long f) { return f < 170000 ? 40000L : 44000L; }),
         false},
        {"too short to judge", {{0, 40000}, {20000, 40000}, {21000, 40000}}, false},
    };
    for (const Case& c : cases) {
        const MemoryTrend trend = MemoryTrend::of(c.samples, kWarmUp);
        EXPECT_EQ(trend.isFlat(kTolerance), c.flat) << c.name << ": " << trend.summary();
    }
}

}  // namespace
