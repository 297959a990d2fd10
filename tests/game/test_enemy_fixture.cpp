/*
 * Builds a field from the shipped content and makes actors on it that the tests step themselves.
 * The kinds, the physics world and the projectile ring all come from the field, so SetUp() has to
 * succeed before any helper is called. Spawned actors are retained in `held`, and TearDown()
 * releases them before the field whose world has their bodies.
 */
#include "tests/game/test_enemy_fixture.h"

#include <box2d/box2d.h>

#include <cstdlib>

#include "engine/platform/Director.h"

void ActorTest::SetUp() {
    MenuTest::SetUp();
    screen = engine::Director::shared().visibleSize();
    field = GameFieldScene::create();
    ASSERT_NE(field, nullptr);
    // The field is in no scene here, so this reference is what keeps it alive during the test.
    field->retain();
    srand48(1);
}

void ActorTest::TearDown() {
    for (engine::Ref* ref : held) ref->release();
    held.clear();
    engine::safeRelease(field);
    MenuTest::TearDown();
}

EnemyPrefab ActorTest::projectileKind(ProjectileType type) const {
    // Types count from 1 and the table from 0, so a type of 0 would read before its start.
    return field->getPrefabs().projectileKinds[type - 1];
}

BossPrefab ActorTest::bossKind(int bossType) const {
    const PrefabTables& prefabs = field->getPrefabs();
    for (int i = 0; i < prefabs.boss_type_n; ++i) {
        if (prefabs.bossKinds[i].bossType == bossType) return prefabs.bossKinds[i];
    }
    ADD_FAILURE() << "no shipped boss of type " << bossType;
    return prefabs.bossKinds[0];
}

Enemy* ActorTest::spawn(const EnemyPrefab& prefab, const engine::Vec2* position,
                        const engine::Vec2* destination, int trajectory) {
    // A trajectory of 0 means no override, and create() then gets null.
    EnemyTrajectory override{trajectory};
    Enemy* enemy = Enemy::create(prefab, field, position, destination,
                                 trajectory ? &override : nullptr, nullptr, false);
    enemy->retain();
    held.push_back(enemy);
    enemy->initPhysics(field->getWorld());
    return enemy;
}

BossEnemy* ActorTest::spawnBoss(const BossPrefab& prefab) {
    BossEnemy* boss = BossEnemy::create(prefab, field, nullptr, nullptr);
    boss->retain();
    held.push_back(boss);
    boss->initPhysics(field->getWorld());
    return boss;
}

void ActorTest::advance(Enemy* enemy, float dt, int frames, float speedFactor) {
    for (int frame = 0; frame < frames; ++frame) {
        enemy->speedFactor = speedFactor;
        enemy->update(dt);
    }
}

std::vector<Enemy*> ActorTest::firedProjectiles() const {
    std::vector<Enemy*> fired;
    // The ring is walked from the newest actor, so inserting at the front leaves the oldest first.
    field->getEnemyRing().forEach([&](Enemy* enemy) { fired.insert(fired.begin(), enemy); });
    return fired;
}

bool ActorTest::isOfType(const Enemy* enemy, ProjectileType type) const {
    const EnemyPrefab& kind = field->getPrefabs().projectileKinds[type - 1];
    return enemy->sprite && enemy->sprite->getSpriteFrame() == kind.frames[0];
}

long seedDrawing(int n, int wanted) {
    // Does not end if `wanted` lies outside 0 to n - 1. The search uses up the draw it finds, so
    // the caller has to seed again with the result.
    for (long seed = 1;; ++seed) {
        srand48(seed);
        if (lrand48() % n == wanted) return seed;
    }
}

std::vector<double> unitDraws(long seed, int count) {
    srand48(seed);
    std::vector<double> draws;
    for (int i = 0; i < count; ++i) draws.push_back(static_cast<double>(lrand48()) / 2147483648.0);
    return draws;
}
