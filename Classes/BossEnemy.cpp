/*
 * Sets a boss up on top of the shared enemy initialisation and passes damage straight on to Enemy.
 * The per-frame and tidal wave methods accept their calls and do nothing.
 */
#include "Classes/BossEnemy.h"

#include "engine/core/Assert.h"
#include "engine/platform/Director.h"

using engine::Vec2;

BossEnemy* BossEnemy::create(const BossPrefab& prefab, GameFieldScene* gameField,
                             const Vec2* position, const Vec2* destination) {
    BossEnemy* boss = new BossEnemy();
    return engine::autoreleasedIfInitialised(
        boss, boss->initBoss(prefab, gameField, position, destination));
}

bool BossEnemy::initBoss(const BossPrefab& prefab, GameFieldScene* spawningField,
                         const Vec2* startPosition, const Vec2* destination) {
    if (!init(prefab, spawningField, startPosition, destination, nullptr, nullptr, false, true)) {
        return false;
    }
    bossType = prefab.bossType;
    ENGINE_ASSERT(bossType);
    mainAttackPercent = prefab.mainAttackPercent;
    // Reads health after init() has run and drops the fraction, so 99.5 is kept as 99.
    maxHealth = static_cast<int>(health);
    return true;
}

void BossEnemy::doBossUpdate(float, Vec2) {}

bool BossEnemy::damage(float amount) { return Enemy::damage(amount); }

void BossEnemy::tidalWave() {}
