#pragma once

#include <string>
#include <vector>

namespace brinefall {

// How one seed's run went: the figures of its first game over, or of its last frame when the
// bot was still alive then.
struct SeedOutcome {
    long seed = 0;
    int distance = 0;
    int bosses = 0;  // bosses down
    int coins = 0;
    int kills = 0;
    std::string death;  // the kind that hit the character ("obstacle 3"), or kAlive

    static constexpr const char* kAlive = "alive";
    bool alive() const { return death == kAlive; }
};

struct BalanceSettings {
    long seeds = 20;       // seeds 1 to N, each the headless clock's start in seconds
    long frames = 200000;  // frames of 1/60 s at most per seed
    std::string assetsDir = "assets";
    int width = 1280;  // the screen the runs play on, in pixels
    int height = 720;
};

// The play bot over every seed, headless. Each seed runs in a child process of its own (the
// engine is one per process), as many at once as this process has cores to run on. Outcomes
// in seed order; empty, with `error` naming the seed and why, when a run could not start.
std::vector<SeedOutcome> playSeeds(const BalanceSettings& settings, std::string& error);

// One seed in this process: the game from its splash with the bot playing, until the first
// game over or the last frame.
SeedOutcome playSeed(const BalanceSettings& settings, long seed, std::string& error);

}  // namespace brinefall
