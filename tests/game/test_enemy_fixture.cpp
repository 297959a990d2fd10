#include "tests/game/test_enemy_fixture.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/View.h"
#include "engine/render/SpriteFrameCache.h"

void ActorTest::SetUp() {
    engine::Director::shared().reset();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(BRINEFALL_ASSETS);
    files.setSearchPaths({"Images/sd"});
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    engine::View& view = engine::View::shared();
    view.setFrameSize(engine::Size(480.0f, 320.0f));
    view.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director::shared().setView(&view);
    for (const char* sheet :
         {"animation1.plist", "animation2.plist", "animation3.plist", "animation4.plist"}) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
    screen = engine::Director::shared().visibleSize();
    field = GameFieldScene::create();
    ASSERT_NE(field, nullptr);
    field->retain();
    srand48(1);
}

void ActorTest::TearDown() {
    for (engine::Ref* ref : held) ref->release();
    held.clear();
    engine::safeRelease(field);
    engine::Director::shared().reset();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
}

EnemyPrefab ActorTest::projectileKind(ProjectileType type) const {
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

void ActorTest::step(Enemy* enemy, float dt, int frames, float speedFactor) {
    for (int frame = 0; frame < frames; ++frame) {
        enemy->speedFactor = speedFactor;
        enemy->update(dt);
    }
}

std::vector<Enemy*> ActorTest::firedProjectiles() const {
    std::vector<Enemy*> fired;
    field->getEnemyRing().forEach([&](Enemy* enemy) { fired.insert(fired.begin(), enemy); });
    return fired;
}

bool ActorTest::isOfType(const Enemy* enemy, ProjectileType type) const {
    const EnemyPrefab& kind = field->getPrefabs().projectileKinds[type - 1];
    return enemy->sprite && enemy->sprite->getSpriteFrame() == kind.frames[0];
}

long seedDrawing(int n, int wanted) {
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
