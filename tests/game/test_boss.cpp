/*
 * Checks how bosses spawn, enter, patrol, attack, take damage and die. Most attack tests stand a
 * boss still, push a timer to the brink and advance one frame, with the random generator seeded
 * just before so that the attack's choice is known. Projectiles gather in one list in firing order
 * and stay there during a test, so later attacks are found by counting past the earlier shots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "tests/game/test_enemy_fixture.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kNear = 1e-3f;

class BossTest : public ActorTest {
protected:
    // A living boss standing still at `at`, so that it fires from there.
    BossEnemy* standingBoss(int bossType, Vec2 at) {
        BossEnemy* boss = spawnBoss(bossKind(bossType));
        boss->sprite->setPosition(at);
        boss->direction = Vec2::ZERO;
        return boss;
    }
    // One frame that brings the main attack.
    static void attackNow(BossEnemy* boss) {
        // The timer starts 0.01 short of the interval and the frame is 0.1 long, so this one frame
        // crosses it.
        boss->attackTimer = BossEnemy::kAttackInterval - 0.01f;
        advance(boss, 0.1f);
    }
    Size picture(const Enemy* enemy) const { return enemy->sprite->getContentSize(); }
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(BossTest, SpawnsWithItsKindTimersAndAFullHealthBar) {
    BossPrefab prefab = bossKind(BossEnemy::Serpent);
    // The maximum drops the fraction while the current health keeps it: after one point of damage,
    // (20.7 - 1) / 20 leaves the bar at 98.5 percent.
    prefab.health = 20.7f;
    BossEnemy* boss = spawnBoss(prefab);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->bossType, BossEnemy::Serpent);
    EXPECT_EQ(boss->maxHealth, 20);
    EXPECT_EQ(boss->attackTimer, 0.0f);
    EXPECT_EQ(boss->secondaryTimer, 0.0f);
    EXPECT_EQ(boss->gameField, field);

    engine::ProgressTimer* bar = boss->healthBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), boss);
    EXPECT_EQ(bar->getSprite()->getSpriteFrame(),
              engine::SpriteFrameCache::shared().spriteFrameByName("health_bar.png"));
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
    // A midpoint at the left with change along x only makes the bar shrink towards its left end.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1.0f, 0.0f));
    float barHeight = bar->getSprite()->getContentSize().height;
    ASSERT_GT(barHeight, 0.0f);
    expectNear(bar->getPosition(), Vec2(screen.width / 2, screen.height - barHeight / 2 - 10));

    EXPECT_FALSE(boss->damage(1.0f));
    EXPECT_NEAR(bar->getPercentage(), 98.5f, 1e-3f);
}

TEST_F(BossTest, TheLastHitTellsTheFieldOnce) {
    BossPrefab prefab = bossKind(BossEnemy::Ship);
    prefab.health = 2.0f;
    BossEnemy* boss = spawnBoss(prefab);
    // Turned off first, so that finding it on afterwards shows that the boss's death switched it
    // back.
    field->setEnemySpawn(false);
    std::vector<bool> kills;
    // The second hit takes the last health and is the only one to return true; hits on the dead
    // boss return false and leave the kill count at 1.
    for (int hit = 0; hit < 4; ++hit) kills.push_back(boss->damage(1.0f));
    EXPECT_EQ(kills, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(field->getBossesKilledCount(), 1);
    EXPECT_TRUE(field->getIsEnemySpawn());
    EXPECT_EQ(boss->healthBar->getPercentage(), 0.0f);
}

TEST_F(BossTest, ADeadBossRetreatsRightAndFiresNothing) {
    for (int kind = BossEnemy::Ship; kind <= BossEnemy::Kraken; ++kind) {
        SCOPED_TRACE(::testing::Message() << "boss type " << kind);
        BossEnemy* boss = standingBoss(kind, Vec2(0.5f * screen.width, 0.5f * screen.height));
        boss->damage(1000.0f);
        ASSERT_TRUE(boss->dead);
        // Both timers are set to where a living boss could fire within the next frames, so the
        // empty list comes from its being dead.
        boss->attackTimer = 4.9f;
        boss->secondaryTimer = 10.0f;
        Vec2 before = boss->getCurrentPos();
        advance(boss, 0.1f);  // turns round
        // The turning frame covers no distance, as the boss stood still until then, so only these
        // 20 frames of 0.1 s count: two seconds at its speed.
        advance(boss, 0.1f, 20);
        expectNear(boss->getCurrentPos(), Vec2(before.x + 2.0f * boss->speed, before.y));
        EXPECT_TRUE(firedProjectiles().empty());
    }
}

TEST_F(BossTest, AttackTimerAtHalfSpeedFiresEveryFourSeconds) {
    BossPrefab prefab = bossKind(BossEnemy::Ship);
    prefab.mainAttackPercent = 99;
    BossEnemy* boss = spawnBoss(prefab);
    std::vector<int> attackFrames;
    std::size_t fired = 0;
    for (int frame = 1; frame <= 32; ++frame) {
        // Steps of 0.25 are exact in binary, so frame 16 is exactly four seconds. The timer then
        // starts again from 0, which puts the next attack on frame 32.
        advance(boss, 0.25f, 1, 0.5f);
        if (firedProjectiles().size() > fired) attackFrames.push_back(frame);
        fired = firedProjectiles().size();
    }
    EXPECT_EQ(attackFrames, (std::vector<int>{16, 32}));
    EXPECT_EQ(boss->attackTimer, 0.0f);
}

TEST_F(BossTest, ShipChoosesItsShotByTheMainAttackPercent) {
    struct Case {
        int percent;
        int draw;  // of a hundred
        ProjectileType shot;
    };
    // The main shot is chosen when the draw is not above the percent: 50 against 50 gives it and
    // 51 does not. That makes 99 certain and -1 impossible, while 0 still leaves the draw of 0.
    const Case cases[] = {
        {99, 99, ShipMainShot}, {99, 0, ShipMainShot}, {-1, 0, ShipShot},    {-1, 99, ShipShot},
        {50, 50, ShipMainShot}, {50, 51, ShipShot},    {0, 0, ShipMainShot}, {0, 1, ShipShot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "percent " << c.percent << " draw " << c.draw);
        BossPrefab prefab = bossKind(BossEnemy::Ship);
        prefab.mainAttackPercent = c.percent;
        BossEnemy* ship = spawnBoss(prefab);
        ship->sprite->setPosition(Vec2(300.0f, 150.0f));
        ship->direction = Vec2::ZERO;
        // Seeded last, so that the attack takes the prepared draw; another draw between this line
        // and the attack would shift it.
        srand48(seedDrawing(100, c.draw));
        std::size_t before = firedProjectiles().size();
        attackNow(ship);
        std::vector<Enemy*> fired = firedProjectiles();
        ASSERT_EQ(fired.size(), before + 1);
        Enemy* shot = fired.back();
        EXPECT_TRUE(isOfType(shot, c.shot));
        expectNear(shot->getCurrentPos(), ship->getCurrentPos());
        EXPECT_EQ(shot->parentEnemy, nullptr);
        if (c.shot == ShipMainShot) {
            EXPECT_EQ(shot->trajectory, 11);
            EXPECT_EQ(shot->direction, Vec2(2.0f, 0.0f));
        }
    }
}

struct EntryCase {
    const char* name;
    int bossType;
    Vec2 at;  // as fractions of the screen
    // Directions point against the movement: positive x flies left and positive y flies down. A
    // ship rising at the top therefore has y -0.9 and turns to 0.9.
    Vec2 before;
    Vec2 after;
};

TEST_F(BossTest, EntryAndPatrol) {
    // Positions lie on either side of the stopping lines: ship and neptune still advance at 0.85
    // of the width and have stopped by 0.75, the serpent at 0.95 and 0.85. The ship loses only its
    // x part and goes on patrolling up and down, while the others stop altogether.
    const EntryCase cases[] = {
        {"ship still entering", BossEnemy::Ship, {0.85f, 0.5f}, {0.9f, 0.35f}, {0.9f, 0.35f}},
        {"ship stops advancing", BossEnemy::Ship, {0.75f, 0.5f}, {0.9f, 0.35f}, {0.0f, 0.35f}},
        {"ship turns down at the top",
         BossEnemy::Ship,
         {0.75f, 0.95f},
         {0.0f, -0.9f},
         {0.0f, 0.9f}},
        {"ship turns up at the bottom",
         BossEnemy::Ship,
         {0.75f, 0.05f},
         {0.0f, 0.9f},
         {0.0f, -0.9f}},
        {"serpent still entering", BossEnemy::Serpent, {0.95f, 0.5f}, {0.9f, 0.35f}, {0.9f, 0.35f}},
        {"serpent stops", BossEnemy::Serpent, {0.85f, 0.5f}, {0.9f, 0.35f}, {0.0f, 0.0f}},
        {"neptune still entering", BossEnemy::Neptune, {0.85f, 0.5f}, {0.9f, 0.35f}, {0.9f, 0.35f}},
        {"neptune stops", BossEnemy::Neptune, {0.75f, 0.5f}, {0.9f, 0.35f}, {0.0f, 0.0f}},
        {"kraken stops", BossEnemy::Kraken, {0.85f, 0.5f}, {0.9f, 0.35f}, {0.0f, 0.0f}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BossEnemy* boss = spawnBoss(bossKind(c.bossType));
        boss->sprite->setPosition(Vec2(c.at.x * screen.width, c.at.y * screen.height));
        boss->direction = c.before;
        advance(boss, 0.01f);
        expectNear(boss->direction, c.after, 1e-6f);
    }
}

TEST_F(BossTest, SerpentFiresOneShotOrThreeAimedIntoTheBands) {
    const Vec2 at(400.0f, 160.0f);
    {
        BossEnemy* serpent = standingBoss(BossEnemy::Serpent, at);
        srand48(seedDrawing(2, 0));
        attackNow(serpent);
        const Vec2 muzzle(at.x - 0.45f * picture(serpent).width,
                          at.y + 0.2f * picture(serpent).height);
        std::vector<Enemy*> fired = firedProjectiles();
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_TRUE(isOfType(fired[0], SerpentShot));
        expectNear(fired[0]->getCurrentPos(), muzzle);
    }
    BossEnemy* serpent = standingBoss(BossEnemy::Serpent, at);
    // The first draw picks the spread and the next three set the heights, so r[0] is not used
    // below. srand48 comes after the preview so that the attack starts from the same seed.
    const long seed = seedDrawing(2, 1);
    const std::vector<double> r = unitDraws(seed, 4);
    srand48(seed);
    attackNow(serpent);
    const Vec2 muzzle(at.x - 0.45f * picture(serpent).width, at.y + 0.2f * picture(serpent).height);
    const float h = screen.height;
    // One target each in the lower, middle and upper band: 0 to 0.4, 0.4 to 0.6 and 0.6 to 1 of
    // the height. Draws of 0.5 on a screen 320 high would aim at 64, 160 and 256.
    const Vec2 destinations[] = {
        {100.0f, static_cast<float>(r[1]) * 0.4f * h},
        {0.0f, (static_cast<float>(r[2]) * 0.2f + 0.4f) * h},
        {100.0f, (static_cast<float>(r[3]) * 0.4f + 0.6f) * h},
    };
    std::vector<Enemy*> fired = firedProjectiles();
    ASSERT_EQ(fired.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "spread shot " << i);
        Enemy* shot = fired[1 + i];
        EXPECT_TRUE(isOfType(shot, SerpentSpread));
        expectNear(shot->getCurrentPos(), muzzle);
        // Muzzle minus target, because direction points against the flight.
        Vec2 away = (muzzle - destinations[i]).normalized();
        expectNear(shot->direction, away, 1e-4f);
    }
}

TEST_F(BossTest, NeptuneFiresItsThreeAttacksFromItsLeftSide) {
    const Vec2 at(400.0f, 160.0f);
    {
        SCOPED_TRACE("single shot");
        BossEnemy* neptune = standingBoss(BossEnemy::Neptune, at);
        srand48(seedDrawing(3, 0));
        attackNow(neptune);
        std::vector<Enemy*> fired = firedProjectiles();
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_TRUE(isOfType(fired[0], NeptuneShot));
        Size boss = picture(neptune);
        float rightEdge = fired[0]->getCurrentPos().x + picture(fired[0]).width / 2;
        EXPECT_NEAR(rightEdge, at.x - 0.4f * boss.width, kNear);
        EXPECT_NEAR(fired[0]->getCurrentPos().y, at.y + 0.19f * boss.height, kNear);
    }
    {
        SCOPED_TRACE("twin shots");
        BossEnemy* neptune = standingBoss(BossEnemy::Neptune, at);
        srand48(seedDrawing(3, 1));
        attackNow(neptune);
        std::vector<Enemy*> fired = firedProjectiles();
        // Counts build up across the three attacks: 1, then 1 + 2, then 3 + 5, which is why the
        // indices start at 1 here and at 3 for the waves.
        ASSERT_EQ(fired.size(), 3u);
        Size boss = picture(neptune);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(isOfType(fired[1 + i], NeptuneTwinShot));
        expectNear(fired[1]->getCurrentPos(), Vec2(at.x - boss.width / 2, at.y - boss.height / 2));
        expectNear(fired[2]->getCurrentPos(), Vec2(at.x - boss.width / 2, at.y + boss.height / 2));
    }
    SCOPED_TRACE("tidal wave");
    BossEnemy* neptune = standingBoss(BossEnemy::Neptune, at);
    srand48(seedDrawing(3, 2));
    attackNow(neptune);
    std::vector<Enemy*> fired = firedProjectiles();
    ASSERT_EQ(fired.size(), 8u);
    for (int i = 0; i < 5; ++i) {
        Enemy* wave = fired[3 + i];
        EXPECT_TRUE(isOfType(wave, TidalWave));
        // The waves sit at the middles of five equal strips: 32, 96, 160, 224 and 288 on a screen
        // 320 high.
        expectNear(wave->getCurrentPos(), Vec2(at.x, screen.height * (2 * i + 1) / 10.0f));
    }
}

TEST_F(BossTest, KrakenVolleysFollowItsMainTimerOnADrawOfThirtyFourOrMore) {
    struct Case {
        int draw;
        bool fires;
    };
    for (Case c : {Case{33, false}, Case{34, true}}) {
        SCOPED_TRACE(::testing::Message() << "draw " << c.draw);
        BossEnemy* kraken = standingBoss(BossEnemy::Kraken, Vec2(400.0f, 160.0f));
        std::size_t before = firedProjectiles().size();
        srand48(seedDrawing(100, c.draw));
        attackNow(kraken);
        // The timer goes back to 0 even when the draw of 33 fires nothing, so a failed draw costs
        // a whole interval.
        EXPECT_EQ(kraken->attackTimer, 0.0f);
        std::vector<Enemy*> fired = firedProjectiles();
        ASSERT_EQ(fired.size(), before + (c.fires ? 2 : 0));
        if (!c.fires) continue;
        EXPECT_TRUE(isOfType(fired[before], KrakenVolleyA));
        EXPECT_TRUE(isOfType(fired[before + 1], KrakenVolleyB));
        for (std::size_t i = before; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i]->parentEnemy, kraken);
            EXPECT_EQ(fired[i]->getZOrder(), -100);
        }
    }
}

TEST_F(BossTest, KrakenSendsAGrabberOnItsSecondTimer) {
    const Vec2 at(400.0f, 160.0f);
    BossEnemy* kraken = standingBoss(BossEnemy::Kraken, at);
    // The second timer runs at half the field's pace, without the main timer's extra second.
    advance(kraken, 0.5f, 4, 1.0f);
    // Four frames of 0.5 s make 2 s, and half of that is 1.
    EXPECT_NEAR(kraken->secondaryTimer, 1.0f, 1e-6f);

    // A pace of 0 in the advance below keeps the timer from growing during the frame, so the value
    // compared is exactly the one set here.
    kraken->secondaryTimer = 5.0f;
    srand48(seedDrawing(100, 99));
    advance(kraken, 0.001f, 1, 0.0f);
    EXPECT_TRUE(firedProjectiles().empty()) << "5 is not above 5";

    kraken->secondaryTimer = 5.5f;
    srand48(seedDrawing(100, 33));
    advance(kraken, 0.001f, 1, 0.0f);
    EXPECT_TRUE(firedProjectiles().empty());
    EXPECT_EQ(kraken->secondaryTimer, 5.5f) << "the timer waits for a better draw";

    // Only the draw changes here: the timer kept at 5.5 is tried again on the next frame, unlike
    // the main timer, which starts over after a failed draw.
    srand48(seedDrawing(100, 34));
    advance(kraken, 0.001f, 1, 0.0f);
    std::vector<Enemy*> fired = firedProjectiles();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_TRUE(isOfType(fired[0], KrakenShot));
    EXPECT_EQ(fired[0]->parentEnemy, kraken);
    expectNear(fired[0]->getCurrentPos(), Vec2(at.x - 100.0f, at.y));
    EXPECT_EQ(kraken->secondaryTimer, 0.0f);
}

TEST_F(BossTest, AnUnknownBossKindIsReportedAndOnlyFlies) {
    BossPrefab prefab = bossKind(BossEnemy::Ship);
    prefab.bossType = 7;
    BossEnemy* boss = spawnBoss(prefab);
    EXPECT_TRUE(log.has({"GameInfo.plist", "OB_BossType", "7"}));
    const Vec2 direction = boss->direction;
    // Eight seconds, in which a ship even at half speed attacks twice.
    advance(boss, 0.1f, 80);
    EXPECT_EQ(boss->direction, direction);
    EXPECT_TRUE(firedProjectiles().empty());
}

TEST(BossDeathTest, ABossKindOfZeroStops) {
    BossPrefab prefab;
    prefab.trajectory = 6;
    prefab.landscape = true;
    prefab.bossType = 0;
    // EXPECT_DEATH looks for bossType in the error output, so a crash on the null arguments
    // without that text would not pass. Kind 0 stops the program, while the unknown 7 above is
    // only reported.
    EXPECT_DEATH(BossEnemy::create(prefab, nullptr, nullptr, nullptr), "bossType");
}

}  // namespace
