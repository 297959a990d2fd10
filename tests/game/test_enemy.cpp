/*
 * Takes single enemies through damage, death, the flash after a hit, their physics body and the
 * limits on their lifetime. Each test adjusts a copy of a shipped kind, spawns it through the
 * fixture and calls update() with frame times of its own. The order of work inside a frame is part
 * of what is checked: the body and the flash's opacity show the state from the start of the frame,
 * and a shot outlives its parent by one frame. Where the motion matters, trajectory 11 is asked
 * for, which takes the enemy `speed` points to the left in 0.5 s.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/actions/Animation.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/game/test_enemy_fixture.h"

using engine::Vec2;

namespace {

using EnemyTest = ActorTest;

// The largest |x| and |y| of the body's box: its half extents.
Vec2 boxHalfExtents(const b2Body* body) {
    // The cast holds only while the body's first fixture is a polygon. Its vertices are relative
    // to the body, so the body's position and angle do not enter the result.
    const auto* box = static_cast<const b2PolygonShape*>(body->GetFixtureList()->GetShape());
    Vec2 half;
    for (int i = 0; i < box->m_count; ++i) {
        half.x = std::fmax(half.x, std::fabs(box->m_vertices[i].x));
        half.y = std::fmax(half.y, std::fabs(box->m_vertices[i].y));
    }
    return half;
}

// `hits` and `kills` run side by side: kills[i] is what damage(hits[i]) must return, so both need
// the same length.
struct DamageCase {
    const char* name;
    float health;
    std::vector<float> hits;
    std::vector<bool> kills;
    float healthAfter;
    bool dead;
    float hitFlash;
};

TEST_F(EnemyTest, DamageRules) {
    // The final flash tells which hits count. With health 2 the first hit leaves 1 and sets the
    // flash, and the second kills without clearing it, so 1 remains; an enemy killed by its first
    // hit ends with 0. At 100000 even a hit of 99999 changes neither health nor flash. A hit on a
    // dead enemy returns false, so a kill is reported once.
    const DamageCase cases[] = {
        {"a hit that leaves health flashes", 3.0f, {1.0f}, {false}, 2.0f, false, 1.0f},
        {"health exactly zero kills", 2.0f, {1.0f, 1.0f}, {false, true}, 0.0f, true, 1.0f},
        {"100000 ignores weaker hits",
         100000.0f,
         {1.0f, 1.0f, 99999.0f},
         {false, false, false},
         100000.0f,
         false,
         0.0f},
        {"100000 falls to one hit of 100000", 100000.0f, {100000.0f}, {true}, 0.0f, true, 0.0f},
        {"dead stays dead", 1.0f, {1.0f, 1.0f, 100000.0f}, {true, false, false}, 0.0f, true, 0.0f},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyPrefab prefab = projectileKind(ShipShot);
        prefab.health = c.health;
        Enemy* enemy = spawn(prefab);
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(enemy->damage(c.hits[i]), c.kills[i]) << "hit " << i;
        }
        EXPECT_FLOAT_EQ(enemy->health, c.healthAfter);
        EXPECT_EQ(enemy->dead, c.dead);
        EXPECT_EQ(enemy->hitFlash, c.hitFlash);
        // The flash sprite goes at the moment of death, so it is null exactly in the cases that
        // end dead.
        EXPECT_EQ(enemy->flashSprite == nullptr, c.dead);
    }
}

TEST_F(EnemyTest, KillWithoutDeathFramesRemovesTheSpriteAndRemembersWhereItWas) {
    EnemyPrefab prefab = projectileKind(NeptuneShot);
    ASSERT_EQ(prefab.numDeathFrames, 0) << "the shipped kind this test relies on changed";
    prefab.health = 1.0f;
    Vec2 start(100.0f, 200.0f);
    Enemy* enemy = spawn(prefab, &start, nullptr, 11);
    // One frame takes the enemy away from its start, so that the position remembered after death
    // cannot be mistaken for the starting one.
    advance(enemy, 0.1f);
    Vec2 last = enemy->getCurrentPos();

    EXPECT_TRUE(enemy->damage(1.0f));
    EXPECT_EQ(enemy->sprite, nullptr);
    EXPECT_EQ(enemy->getChildrenCount(), 0u);
    EXPECT_EQ(enemy->getCurrentPos(), last);
    advance(enemy, 0.1f);
    EXPECT_EQ(enemy->getCurrentPos(), last) << "nothing is left to move";
    EXPECT_NE(enemy->body, nullptr) << "the body stays until the field removes the actor";
}

TEST_F(EnemyTest, KillWithDeathFramesPlaysThemOnceAndKeepsMoving) {
    EnemyPrefab prefab = projectileKind(ShipShot);
    ASSERT_GT(prefab.numDeathFrames, 1);
    prefab.health = 1.0f;
    prefab.animateRotation = false;
    Vec2 start(300.0f, 160.0f);
    Enemy* enemy = spawn(prefab, &start, nullptr, 11);
    // The death animation is run by the director's main loop, so the enemy has to be in the
    // running scene. The 60 frames of 1/30 s below give it two seconds to finish.
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(enemy);
    engine::Director::shared().runWithScene(scene);

    EXPECT_TRUE(enemy->damage(1.0f));
    EXPECT_EQ(enemy->flashSprite, nullptr);
    ASSERT_NE(enemy->sprite, nullptr);
    EXPECT_EQ(enemy->getChildrenCount(), 1u);
    for (int frame = 0; frame < 60; ++frame) engine::Director::shared().mainLoop(1.0f / 30.0f);
    EXPECT_EQ(enemy->sprite->getSpriteFrame(), prefab.deathFrames[prefab.numDeathFrames - 1])
        << "the sprite keeps the last death frame";

    // Read after the animation, so that the distance measured is that of the next 0.5 s frame
    // alone.
    float x = enemy->getCurrentPos().x;
    advance(enemy, 0.5f);
    EXPECT_NEAR(enemy->getCurrentPos().x, x - enemy->speed, 1e-3f);
}

TEST_F(EnemyTest, FlashSpriteIsAnAdditiveCopyThatFadesAfterAHit) {
    EnemyPrefab prefab = projectileKind(ShipShot);
    prefab.health = 3.0f;
    Vec2 start(300.0f, 160.0f);
    Enemy* enemy = spawn(prefab, &start, nullptr, 11);
    EXPECT_EQ(enemy->getTag(), Enemy::kTag);
    EXPECT_EQ(enemy->flashSprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(enemy->sprite->getBlendFunc(), engine::BlendFunc::NORMAL);
    EXPECT_EQ(enemy->flashSprite->getSpriteFrame(), enemy->sprite->getSpriteFrame());

    advance(enemy, 0.1f);
    EXPECT_EQ(enemy->flashSprite->getOpacity(), 0);
    enemy->damage(1.0f);
    // Only the main sprite is stretched; the flash sprite must pick the scale up in the next
    // update.
    enemy->sprite->setScaleY(1.5f);
    advance(enemy, 0.1f);
    // The opacity is taken from the flash before the flash fades in the same update. The first
    // frame after the hit therefore shows the full 255, and the second 0.7 * 255 = 178.5, cut to
    // 178.
    EXPECT_EQ(enemy->flashSprite->getOpacity(), 255);
    advance(enemy, 0.1f);
    EXPECT_EQ(enemy->flashSprite->getOpacity(), 178) << "0.7 of full after 0.1 s";
    EXPECT_EQ(enemy->flashSprite->getPosition(), enemy->sprite->getPosition());
    EXPECT_EQ(enemy->flashSprite->getRotation(), enemy->sprite->getRotation());
    EXPECT_EQ(enemy->flashSprite->getScaleY(), 1.5f);
    // Because the opacity lags by a frame, a second frame is needed to show the zero that the
    // first one leaves in the flash.
    advance(enemy, 0.3f, 2);
    EXPECT_EQ(enemy->flashSprite->getOpacity(), 0);
    EXPECT_EQ(enemy->hitFlash, 0.0f);
}

TEST_F(EnemyTest, BodyCoversSeventyPercentAndFollowsTheSprite) {
    EnemyPrefab prefab = projectileKind(SerpentSpread);
    Vec2 start(300.0f, 160.0f);
    Enemy* enemy = spawn(prefab, &start, nullptr, 11);
    // The body takes its size from the sprite when it is made, so it has to be made again after
    // the scale changes. Doubling only the x scale shows that each axis uses its own: half the
    // width * 2 * 0.7 against half the height * 0.7.
    enemy->destroyPhysics(field->getWorld());
    enemy->sprite->setScaleX(2.0f);
    enemy->sprite->setRotation(30.0f);
    enemy->initPhysics(field->getWorld());

    ASSERT_NE(enemy->body, nullptr);
    EXPECT_EQ(enemy->world, field->getWorld());
    EXPECT_EQ(enemy->body->GetType(), b2_staticBody);
    b2Fixture* fixture = enemy->body->GetFixtureList();
    EXPECT_EQ(fixture->GetUserData().pointer, reinterpret_cast<uintptr_t>(enemy));
    EXPECT_FALSE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetDensity(), 4.0f);
    EXPECT_EQ(fixture->GetFriction(), 1.0f);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    const engine::Size& content = enemy->sprite->getContentSize();
    Vec2 half = boxHalfExtents(enemy->body);
    EXPECT_NEAR(half.x, content.width / 2 * 2.0f * 0.7f, 1e-3f);
    EXPECT_NEAR(half.y, content.height / 2 * 0.7f, 1e-3f);
    EXPECT_EQ(enemy->body->GetPosition().x, 300.0f);

    // Two frames are needed to see the body move: the first puts it at the sprite's starting x of
    // 300, the second where the first frame left the sprite, at 300 - speed.
    advance(enemy, 0.5f);
    advance(enemy, 0.5f);
    EXPECT_NEAR(enemy->body->GetPosition().x, 300.0f - enemy->speed, 1e-3f)
        << "the body is where the sprite was at the start of the frame";
    // The sprite's rotation is in degrees and the body's angle in radians with the opposite sign,
    // so 30 becomes about -0.5236.
    EXPECT_NEAR(enemy->body->GetAngle(), -30.0f * 0.017453292f, 1e-6f);

    enemy->destroyPhysics(field->getWorld());
    EXPECT_EQ(enemy->body, nullptr);
    prefab.destroyCharacter = false;
    EXPECT_EQ(spawn(prefab, &start)->body, nullptr) << "scenery has no body";
}

TEST_F(EnemyTest, LifetimeOfThreeSecondsExpiresOnTheFirstFrameBeyondIt) {
    EnemyPrefab prefab = projectileKind(ShipMainShot);
    prefab.lifeSeconds = 3.0f;
    Vec2 start(400.0f, 200.0f);
    Enemy* enemy = spawn(prefab, &start, nullptr, 11);
    const Vec2 offScreen(2.0f * screen.width, 2.0f * screen.height);
    // Twelve frames of 0.25 s add up to exactly 3 s, as 0.25 has no rounding error in binary.
    // Reaching the limit is not enough to expire; the thirteenth frame, at 3.25 s, passes it.
    for (int frame = 1; frame <= 12; ++frame) {
        advance(enemy, 0.25f);
        ASSERT_NE(enemy->getCurrentPos(), offScreen) << "frame " << frame;
    }
    advance(enemy, 0.25f);
    EXPECT_EQ(enemy->getCurrentPos(), offScreen);
    advance(enemy, 0.25f, 4);
    EXPECT_EQ(enemy->getCurrentPos(), offScreen) << "and it stays there";
}

TEST_F(EnemyTest, TimeLimitedShotExpiresOnTheFrameAfterItsParentDies) {
    EnemyPrefab parentKind = projectileKind(ShipShot);
    parentKind.health = 1.0f;
    // Made without spawn(), which would hold a reference until the end of the test and hide a shot
    // that fails to keep its parent alive.
    Enemy* parent = Enemy::create(parentKind, field, nullptr, nullptr, nullptr, nullptr, false);
    Vec2 start(400.0f, 200.0f);
    Enemy* shot = spawn(projectileKind(ShipMainShot), &start, nullptr, 11);
    shot->setParentEnemy(parent);
    EXPECT_EQ(shot->sprite->getZOrder(), 1);
    EXPECT_EQ(shot->flashSprite->getZOrder(), 1);
    // Nothing else holds the parent now: the shot keeps it alive for as long as it asks.
    engine::Director::shared().mainLoop(0.0f);

    const Vec2 offScreen(2.0f * screen.width, 2.0f * screen.height);
    advance(shot, 0.1f);
    EXPECT_NE(shot->getCurrentPos(), offScreen);
    parent->damage(1.0f);
    // The first update after the parent's death still leaves the shot in flight, and the one after
    // that puts it off screen.
    advance(shot, 0.1f);
    EXPECT_NE(shot->getCurrentPos(), offScreen);
    advance(shot, 0.1f);
    EXPECT_EQ(shot->getCurrentPos(), offScreen);
}

}  // namespace
