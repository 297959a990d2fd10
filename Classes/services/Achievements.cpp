/*
 * Maps the figures of one run to achievement identifiers and supplies the lists for the two
 * collection checks. Nothing is remembered between calls, and the vectors hold pointers to the
 * class's constants, so callers free nothing.
 */
#include "Classes/services/Achievements.h"

std::vector<const char*> Achievements::earnedBy(const RunFigures& run) {
    // Every threshold is "more than": a run of exactly 249 has not reached 250.
    const struct {
        bool earned;
        const char* id;
    } judged[] = {
        {run.distance > 249, ACH_DISTANCE_250},  {run.distance > 499, ACH_DISTANCE_500},
        {run.distance > 999, ACH_DISTANCE_1000}, {run.distance > 1999, ACH_DISTANCE_2000},
        {run.bossKilled[0], ACH_BOSS_1},         {run.bossKilled[1], ACH_BOSS_2},
        {run.bossKilled[2], ACH_BOSS_3},         {run.bossKilled[3], ACH_BOSS_4},
        {run.coins > 249, ACH_COINS_250},        {run.bossesKilled > 2, ACH_THREE_BOSSES},
        {run.kills > 49, ACH_KILLS_50},          {run.kills > 99, ACH_KILLS_100},
    };
    std::vector<const char*> earned;
    // Thresholds are judged independently, so a run earns the lower tiers too: distance 1200 with
    // 60 kills gives the 250, 500 and 1000 distances and the 50 kills.
    for (const auto& achievement : judged) {
        if (achievement.earned) earned.push_back(achievement.id);
    }
    return earned;
}

std::vector<const char*> Achievements::allBossesCheck() {
    return {ACH_BOSS_1, ACH_BOSS_2, ACH_BOSS_3, ACH_BOSS_4};
}

std::vector<const char*> Achievements::allAchievementsCheck() {
    std::vector<const char*> check = allBossesCheck();
    // ACH_ALL_ACHIEVEMENTS is left out because the full set is what earns it.
    check.insert(check.end(), {ACH_ALL_BOSSES, ACH_DISTANCE_250, ACH_DISTANCE_500,
                               ACH_DISTANCE_1000, ACH_DISTANCE_2000, ACH_COINS_250,
                               ACH_THREE_BOSSES, ACH_KILLS_50, ACH_KILLS_100, ACH_ALL_CHARACTERS});
    return check;
}
