#pragma once

#include <vector>

// The game-services achievements: their identifiers (the keys of Achievements_android in
// GameInfo.plist), which of them a finished run earns, and the two collection checks.
class Achievements {
public:
    static constexpr const char* ACH_DISTANCE_250 = "BRNFL-ACH-DIST0250";
    static constexpr const char* ACH_DISTANCE_500 = "BRNFL-ACH-DIST0500";
    static constexpr const char* ACH_DISTANCE_1000 = "BRNFL-ACH-DIST1000";
    static constexpr const char* ACH_DISTANCE_2000 = "BRNFL-ACH-DIST2000";
    static constexpr const char* ACH_BOSS_1 = "BRNFL-ACH-BOSS0001";
    static constexpr const char* ACH_BOSS_2 = "BRNFL-ACH-BOSS0002";
    static constexpr const char* ACH_BOSS_3 = "BRNFL-ACH-BOSS0003";
    static constexpr const char* ACH_BOSS_4 = "BRNFL-ACH-BOSS0004";
    static constexpr const char* ACH_COINS_250 = "BRNFL-ACH-COIN0250";
    static constexpr const char* ACH_THREE_BOSSES = "BRNFL-ACH-BOSS3RUN";
    static constexpr const char* ACH_KILLS_50 = "BRNFL-ACH-KILL0050";
    static constexpr const char* ACH_KILLS_100 = "BRNFL-ACH-KILL0100";
    static constexpr const char* ACH_ALL_BOSSES = "BRNFL-ACH-FOURBOSS";
    static constexpr const char* ACH_ALL_CHARACTERS = "BRNFL-ACH-ALLCHARS";
    static constexpr const char* ACH_ALL_ACHIEVEMENTS = "BRNFL-ACH-COMPLETE";

    // The figures of a finished run that the judged achievements look at.
    struct RunFigures {
        int distance = 0;
        bool bossKilled[4] = {};  // by index in the configured boss list
        int coins = 0;            // the balance at game over
        int kills = 0;
        int bossesKilled = 0;
    };

    // The judged achievements the run earned, in their fixed order.
    static std::vector<const char*> earnedBy(const RunFigures& run);
    // Held together, these earn ACH_ALL_BOSSES.
    static std::vector<const char*> allBossesCheck();
    // Held together, these fourteen earn ACH_ALL_ACHIEVEMENTS; the first four are the
    // boss-kind achievements.
    static std::vector<const char*> allAchievementsCheck();
};
