#pragma once

#include "Classes/actors/Enemy.h"
#include "Classes/config/BossPrefab.h"
#include "Classes/config/ProjectileType.h"
#include "engine/scene/ProgressTimer.h"

// An enemy with a behaviour of its own: it enters, stops (the Ship patrols up and down),
// fires through the field's projectile spawner every 5 scaled seconds and shows its health
// in a bar at the top of the screen. Dead, it drifts off the right edge and fires nothing.
class BossEnemy : public Enemy {
public:
    enum Kind { Ship = 1, Serpent = 2, Neptune = 3, Kraken = 4 };
    static constexpr float kAttackInterval = 5.0f;

    // The field passes itself and no points.
    static BossEnemy* create(const BossPrefab& prefab, GameFieldScene* gameField,
                             const engine::Vec2* position, const engine::Vec2* destination);
    bool initBoss(const BossPrefab& prefab, GameFieldScene* spawningField,
                  const engine::Vec2* startPosition, const engine::Vec2* destination);

    void doBossUpdate(float dt, engine::Vec2 position) override;
    // The hit as for any enemy; the bar is refreshed whatever it did.
    bool damage(float amount) override;
    // Neptune's wave: five shots spread evenly over the screen's height.
    void tidalWave();

    int bossType = 0;
    int mainAttackPercent = 0;
    float attackTimer = 0.0f;
    float secondaryTimer = 0.0f;
    int maxHealth = 0;
    engine::ProgressTimer* healthBar = nullptr;  // held as a child

protected:
    BossEnemy() = default;

private:
    void createHealthBar();
    // Advances the main timer; true (and the timer reset) when an attack is due.
    bool attackDue(float dt);
    void doShipUpdate(float dt, engine::Vec2 position);
    void doSerpentUpdate(float dt, engine::Vec2 position);
    void doNeptuneUpdate(float dt, engine::Vec2 position);
    void doKrakenUpdate(float dt, engine::Vec2 position);
    void stopOnceLeftOf(float xLimit, engine::Vec2 position);
    void fire(ProjectileType type, engine::Vec2 from, const engine::Vec2* destination = nullptr,
              const EnemyTrajectory* trajectoryOverride = nullptr, Enemy* parent = nullptr);
    engine::Size pictureSize() const;
};
