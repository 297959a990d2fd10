#pragma once

#include <vector>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Enemy.h"
#include "Classes/field/GameFieldScene.h"
#include "engine/core/Geometry.h"
#include "tests/game/MenuTestSupport.h"

namespace engine {
class Ref;
}

// Actors on a real field built from the shipped content (sd sheets, 480 x 320 points). The
// field itself is never stepped: tests advance the actors they make, so every frame is theirs.
class ActorTest : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A copy of a shipped kind, for a test to adjust.
    EnemyPrefab projectileKind(ProjectileType type) const;
    BossPrefab bossKind(int bossType) const;

    // Held until the test ends. Enemies get their body in the field's world.
    Enemy* spawn(const EnemyPrefab& prefab, const engine::Vec2* position = nullptr,
                 const engine::Vec2* destination = nullptr, int trajectory = 0);
    BossEnemy* spawnBoss(const BossPrefab& prefab);
    // `frames` updates of `dt` seconds at `speedFactor`.
    static void advance(Enemy* enemy, float dt, int frames = 1, float speedFactor = 1.0f);

    // The projectiles the field holds, oldest first.
    std::vector<Enemy*> firedProjectiles() const;
    // Whether `enemy` was built from the kind that `type` names (it shows that kind's picture).
    bool isOfType(const Enemy* enemy, ProjectileType type) const;

    GameFieldScene* field = nullptr;
    engine::Size screen;

private:
    std::vector<engine::Ref*> held;
};

// A seed whose first draw among `n` is `wanted`, so a test can choose a random branch.
long seedDrawing(int n, int wanted);
// The uniform values [0, 1) that the generator gives after `srand48(seed)`, in order.
std::vector<double> unitDraws(long seed, int count);
