#pragma once

#include "Classes/config/EnemyPrefab.h"

// A run has exactly this many boss kinds.
constexpr int NUM_BOSSES = 4;

// One configured boss kind; its EnemyPrefab part is what the enemy initialisation takes.
struct BossPrefab : EnemyPrefab {
    int bossType = 0;  // 1 Ship, 2 Serpent, 3 Neptune, 4 Kraken; 0 is invalid
    int mainAttackPercent = 0;
    char textImageName[kNameFieldSize] = {};
};
