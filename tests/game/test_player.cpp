/*
 * Tests a Player without a play scene, driving it by hand through update and, where contacts
 * matter, through a bare physics world without gravity. An update animates the character, fires
 * when asked, flies the bullets and copies sprite positions to the bodies, which therefore lag one
 * update behind. Setting firing, updating, clearing it and updating again gives one shot. Expected
 * positions follow from a muzzle offset of 50 and a bullet speed of 600 a second, so a step of 0.1
 * moves a bullet 60 points.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Classes/actors/Player.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/game/GameTestSupport.h"

using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// createPlayer hands its object to the release pool; a test that keeps one holds a reference.
Player* held(Player* player) {
    if (player) player->retain();
    return player;
}

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        player.reset(held(Player::createPlayer(0)));
        // Turns the hero to landscape, where bullets fly along x; several tests change this back
        // or leave another player at its default.
        player->landscape = true;
    }

    // Fires once from an armed state and lets go again, so the next firing update shoots.
    void shoot(float dt = kFrame) {
        player->firing = true;
        player->update(dt);
        player->firing = false;
        player->update(dt);
    }

    // The shot clock is shared by every player in the process: bring it to a multiple of 15
    // so that a sequence can be counted from a known phase.
    void alignShotClock() {
        // Only firing updates are used to move the clock, so the loop needs firing set on every
        // pass. The release after it arms the gun again, so the test that follows begins with a
        // fresh press.
        while (Player::shotClock() % 15 != 0) {
            player->firing = true;
            player->update(kFrame);
        }
        player->firing = false;
        player->update(kFrame);
    }

    static Vec2 bodyPosition(const b2Body* body) {
        return Vec2(body->GetPosition().x, body->GetPosition().y);
    }

    // Gives back the reference that held took. The object is reference counted, so the default
    // delete of unique_ptr would bypass the count.
    struct NodeReleaser {
        void operator()(Player* p) const { p->release(); }
    };
    std::unique_ptr<Player, NodeReleaser> player;
    // Members are destroyed in reverse order, so the world goes before the player and takes the
    // bodies with it. From then on the player's body pointers are not valid.
    b2World world{b2Vec2(0.0f, 0.0f)};
};

TEST_F(PlayerTest, BuildsSpritesAndSettingsOfItsRosterEntry) {
    EXPECT_EQ(player->getTag(), 10);
    const std::vector<engine::Node*>& children = player->getChildren();
    // Eight bullets, the muzzle fire and the character. Child order is drawing order here, so the
    // bullets lie under the fire and the character covers both.
    ASSERT_EQ(children.size(), 10u);
    for (int i = 0; i < Player::kBulletCount; ++i) {
        EXPECT_EQ(children[i], player->bulletSprites[i]);
        EXPECT_EQ(children[i]->getPosition(), Vec2(60, -10));
        EXPECT_EQ(children[i]->getOpacity(), 0);
    }
    EXPECT_EQ(children[8], player->fireSprite);
    EXPECT_EQ(player->fireSprite->getPosition(), Vec2(50, -10));
    EXPECT_EQ(children[9], player->characterSprite);
    EXPECT_EQ(player->characterSprite->getSpriteFrame(),
              engine::SpriteFrameCache::shared().spriteFrameByName("hero_0.png"));
    EXPECT_EQ(player->characterSprite->getNumberOfRunningActions(), 1u);

    EXPECT_TRUE(player->animBouncing);
    EXPECT_TRUE(player->animRotating);
    EXPECT_EQ(player->speed, Vec2(2.5f, 1.5f));
    EXPECT_STREQ(player->descSpriteName, "hero_desc.png");
    EXPECT_STREQ(player->gunSoundPath, "Sounds/gun.wav");
    ASSERT_FALSE(audio().calls().empty());
    // The gun sound is loaded ahead while the player is created, so the first shot does not have
    // to wait for it.
    EXPECT_EQ(audio().calls().back().kind, engine::AudioCall::Kind::PreloadEffect);
}

TEST_F(PlayerTest, OverlongDescriptionNameIsCutAndStillAnimatesWithoutBouncing) {
    std::unique_ptr<Player, NodeReleaser> second(held(Player::createPlayer(1)));
    EXPECT_EQ(std::string(second->descSpriteName), std::string(127, 'd'));
    // After 0.3 seconds a bouncing character would be scaled; this entry has bouncing off, so both
    // scales stay exactly 1.
    second->update(0.3f);
    EXPECT_EQ(second->characterSprite->getScaleX(), 1.0f);
    EXPECT_EQ(second->characterSprite->getScaleY(), 1.0f);
}

TEST_F(PlayerTest, RosterIndexBeyondTheListsIsReportedAndThePlayerStillWorks) {
    LogCapture log;
    std::unique_ptr<Player, NodeReleaser> stranger(held(Player::createPlayer(7)));
    ASSERT_NE(stranger, nullptr);
    EXPECT_TRUE(log.contains("GFO_Characters"));
    stranger->initPhysics(&world);
    stranger->firing = true;
    stranger->update(kFrame);
    // landscape is not set on this player, so the shot flies upwards along y.
    EXPECT_EQ(stranger->bulletVelocities[0], Vec2(0, 600));
}

TEST_F(PlayerTest, BouncingAndMuzzleFireFollowTheElapsedTime) {
    struct Case {
        bool landscape;
        // The offset equals 50 + 5 * sin(1.25), about 54.745: the fire swings by up to 5 around
        // its distance of 50. Portrait moves the same amount from x to y.
        Vec2 fireOffset;  // from the character's position at t = 0.05
    };
    for (const Case& c : {Case{true, Vec2(54.744923f, 0)}, Case{false, Vec2(0, 54.744923f)}}) {
        SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
        std::unique_ptr<Player, NodeReleaser> hero(held(Player::createPlayer(0)));
        hero->landscape = c.landscape;
        hero->setPosition(Vec2(100, 160));
        hero->firing = true;
        hero->update(0.05f);  // 20t = 1, 25t = 1.25

        EXPECT_NEAR(hero->characterSprite->getScaleX(), 1.0460368f, 1e-5);
        EXPECT_NEAR(hero->characterSprite->getScaleY(), 1.0385076f, 1e-5);
        EXPECT_EQ(hero->fireSprite->getOpacity(), 248);
        EXPECT_NEAR(hero->fireSprite->getScaleX(), 1.5261289f, 1e-5);
        EXPECT_NEAR(hero->fireSprite->getScaleY(), 1.7795938f, 1e-5);
        const Vec2 fire = hero->fireSprite->getPosition();
        EXPECT_NEAR(fire.x, 100 + c.fireOffset.x, 1e-3);
        EXPECT_NEAR(fire.y, 160 + c.fireOffset.y, 1e-3);

        // One update without firing is enough to hide the fire again.
        hero->firing = false;
        hero->update(0.05f);
        EXPECT_EQ(hero->fireSprite->getOpacity(), 0);
    }
}

TEST_F(PlayerTest, PhysicsBodiesHaveTheirShapesAndMaterials) {
    player->initPhysics(&world);
    const engine::Size picture = player->characterSprite->getContentSize();
    // The half width of the body is 0.28 of the picture, from 0.5 * 0.7 * 0.8. It must exceed the
    // smallest size allowed, or the corner checks below would measure that floor and not the
    // picture.
    ASSERT_GT(picture.width * 0.28f, 1.0f) << "the fixture picture must be larger than the floor";

    ASSERT_NE(player->body, nullptr);
    EXPECT_EQ(player->body->GetType(), b2_dynamicBody);
    const b2Fixture* solid = player->body->GetFixtureList();
    ASSERT_EQ(solid->GetType(), b2Shape::e_polygon);
    // In a box made by Box2D, vertex 2 is the upper right corner, so its coordinates are the half
    // width and half height. A picture 100 wide would give 28.
    const b2Vec2 corner = static_cast<const b2PolygonShape*>(solid->GetShape())->m_vertices[2];
    EXPECT_FLOAT_EQ(corner.x, picture.width / 2 * 0.7f * 0.8f);
    EXPECT_FLOAT_EQ(corner.y, picture.height / 2 * 0.7f * 0.8f);
    EXPECT_EQ(solid->GetDensity(), 4.0f);
    EXPECT_EQ(solid->GetFriction(), 1.0f);
    EXPECT_EQ(solid->GetRestitution(), 0.0f);
    EXPECT_FALSE(solid->IsSensor());

    for (b2Body* bullet : player->bulletBodies) {
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->GetType(), b2_dynamicBody);
        // Unfired bullets are parked off the screen at this spot, the same one they return to when
        // they retire.
        EXPECT_EQ(bodyPosition(bullet), Vec2(-100, -100));
        b2Fixture* round = bullet->GetFixtureList();
        ASSERT_EQ(round->GetType(), b2Shape::e_circle);
        EXPECT_EQ(round->GetShape()->m_radius, 5.0f);
        // The fixture carries its player, so a contact handler can get from a touched round to the
        // one who fired it.
        EXPECT_EQ(reinterpret_cast<Player*>(round->GetUserData().pointer), player.get());
    }
}

TEST_F(PlayerTest, ShotClockFiresOnFirstAndSecondUpdateThenEveryFifteenth) {
    alignShotClock();
    std::vector<int> shots;
    player->firing = true;
    for (int update = 1; update <= 40; ++update) {
        // A shot moves the bullet it uses to slot 0, so a changed sprite there marks an update
        // that fired.
        const engine::Sprite* newest = player->bulletSprites[0];
        player->update(kFrame);
        if (player->bulletSprites[0] != newest) shots.push_back(update);
    }
    // Update 1 shoots because firing was just pressed. The clock, brought to a multiple of 15,
    // gives the shot on update 2 and then one each 15 updates, at 17 and 32.
    EXPECT_EQ(shots, (std::vector<int>{1, 2, 17, 32}));
}

TEST_F(PlayerTest, EachShotRestartsTheLoopingGunSoundReleaseStopsIt) {
    audio().clear();
    shoot();
    shoot();
    using Kind = engine::AudioCall::Kind;
    std::vector<Kind> kinds;
    for (const engine::AudioCall& call : audio().calls()) kinds.push_back(call.kind);
    // Each shoot both starts the loop and stops it on release, so two shots give two pairs. The
    // stop must name the handle that its own play returned.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlayEffect, Kind::StopEffect, Kind::PlayEffect,
                                        Kind::StopEffect}));
    EXPECT_TRUE(audio().calls()[0].loop);
    EXPECT_EQ(audio().calls()[1].handle, audio().calls()[0].handle);
    EXPECT_FALSE(player->gunSoundPlaying);
}

TEST_F(PlayerTest, NinthShotReusesTheOldestBulletAtTheMuzzle) {
    player->setPosition(Vec2(0, 160));
    shoot();
    engine::Sprite* first = player->bulletSprites[0];
    for (int shot = 2; shot <= 8; ++shot) shoot();
    // Eight shots have moved the first bullet to the last slot, which makes it the next one to be
    // reused.
    EXPECT_EQ(player->bulletSprites[7], first);
    // The first bullet has flown 16 updates of 10 points and stands near x 210, far from the edge,
    // so all eight are still in flight.
    for (const Vec2& velocity : player->bulletVelocities) EXPECT_EQ(velocity, Vec2(600, 0));

    player->firing = true;
    player->update(kFrame);
    EXPECT_EQ(player->bulletSprites[0], first);
    // Placed at the muzzle, then flown for the rest of the update.
    EXPECT_FLOAT_EQ(first->getPosition().x, 50.0f + 600.0f * kFrame);
    EXPECT_EQ(first->getPosition().y, 160.0f);
}

TEST_F(PlayerTest, LandscapeBulletRetiresPastX600AndItsBodyFollowsNextUpdate) {
    player->initPhysics(&world);
    player->setPosition(Vec2(0, 160));
    player->firing = true;
    player->update(0.1f);  // placed at x 50, flown to 110
    player->firing = false;
    engine::Sprite* bullet = player->bulletSprites[0];
    // Eight steps of 60 points take the bullet from 110 to 590, still inside the limit of 600.
    for (int update = 1; update <= 8; ++update) player->update(0.1f);
    EXPECT_FLOAT_EQ(bullet->getPosition().x, 590.0f);
    EXPECT_EQ(bullet->getOpacity(), 255);

    // This step would reach 650, so the bullet is parked. The body is set from where the sprite
    // stood before the flight, so it stays at 590 until one more update.
    player->update(0.1f);
    EXPECT_EQ(bullet->getPosition(), Vec2(-100, -100));
    EXPECT_EQ(bullet->getOpacity(), 0);
    EXPECT_EQ(player->bulletVelocities[0], Vec2());
    EXPECT_FLOAT_EQ(bodyPosition(player->bulletBodies[0]).x, 590.0f);
    player->update(0.1f);
    EXPECT_EQ(bodyPosition(player->bulletBodies[0]), Vec2(-100, -100));
}

TEST_F(PlayerTest, LandscapeBulletFliesToX600OrUntilWhollyBeyondAWiderScreen) {
    struct Case {
        float frameWidth, frameHeight;  // pixels
        float x;                        // where the bullet is flown to
        bool retired;
    };
    // 2340 x 1080 pixels is 694 points wide; the bullet picture is 4 points wide.
    for (const Case& c : {Case{480, 320, 599.5f, false}, Case{480, 320, 600.5f, true},
                          Case{2340, 1080, 650.0f, false}, Case{2340, 1080, 695.5f, false},
                          Case{2340, 1080, 696.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " px wide, x " << c.x);
        useScreen(c.frameWidth, c.frameHeight);
        std::unique_ptr<Player, NodeReleaser> hero(held(Player::createPlayer(0)));
        hero->landscape = true;
        hero->firing = true;
        // A step of zero seconds still fires but moves nothing, which leaves the bullet exactly at
        // the muzzle for the measured flight.
        hero->update(0.0f);  // the shot waits at the muzzle, x 50
        hero->firing = false;
        engine::Sprite* bullet = hero->bulletSprites[0];
        // One long step covers the whole distance: for x 650 it lasts 600 / 600 = 1 second. The
        // end position is tested once, with no stops on the way.
        hero->update((c.x - 50.0f) / 600.0f);
        EXPECT_EQ(bullet->getPosition() == Vec2(-100, -100), c.retired);
        EXPECT_EQ(hero->bulletVelocities[0] == Vec2(), c.retired);
    }
}

TEST_F(PlayerTest, PortraitBulletRetiresOnceWhollyAboveTheVisibleArea) {
    player->landscape = false;
    player->setPosition(Vec2(240, 0));
    player->firing = true;
    player->update(0.1f);  // y 50 -> 110
    player->firing = false;
    engine::Sprite* bullet = player->bulletSprites[0];
    EXPECT_EQ(player->bulletVelocities[0], Vec2(0, 600));
    // From 110, three steps of 60 reach 290, which is still below the top edge at 320.
    for (int update = 1; update <= 3; ++update) player->update(0.1f);
    EXPECT_FLOAT_EQ(bullet->getPosition().y, 290.0f);
    player->update(0.1f);  // y 350: beyond 320 plus half the bullet's height
    EXPECT_EQ(bullet->getPosition(), Vec2(-100, -100));
}

TEST_F(PlayerTest, CharacterBodyTrailsTheSpriteByOneUpdate) {
    player->initPhysics(&world);
    ASSERT_NE(player->body, nullptr);
    // Only the bullets ask Box2D for continuous collision, which keeps a fast body from passing
    // through another between two steps.
    EXPECT_FALSE(player->body->IsBullet());
    EXPECT_TRUE(player->bulletBodies[0]->IsBullet());
    EXPECT_EQ(reinterpret_cast<Player*>(player->body->GetFixtureList()->GetUserData().pointer),
              player.get());

    player->setPosition(Vec2(100, 50));
    EXPECT_EQ(player->getPosition(), Vec2()) << "the node itself stays at the origin";
    player->update(kFrame);
    EXPECT_EQ(player->characterSprite->getPosition(), Vec2(100, 50));
    // The first update moves the body to where the sprite was before it, the origin; the second
    // brings it to 100, 50.
    EXPECT_EQ(bodyPosition(player->body), Vec2());
    player->update(kFrame);
    EXPECT_EQ(bodyPosition(player->body), Vec2(100, 50));
}

TEST_F(PlayerTest, BodiesStillTouchAfterResting) {
    // Counts the touches of the resting character with a box put over it later.
    struct Counter : b2ContactListener {
        int begun = 0;
        void BeginContact(b2Contact* contact) override {
            const b2BodyType a = contact->GetFixtureA()->GetBody()->GetType();
            const b2BodyType b = contact->GetFixtureB()->GetBody()->GetType();
            // The player's own bodies are dynamic, and its parked bullets all overlap at one spot.
            // Counting only touches with a static body leaves those out.
            if (a == b2_staticBody || b == b2_staticBody) ++begun;
            // Switches off the response for this step, so touching bodies do not push each other
            // apart.
            contact->SetEnabled(false);
        }
    } counter;
    world.SetContactListener(&counter);
    player->initPhysics(&world);
    player->setPosition(Vec2(100, 100));
    // Box2D puts bodies to sleep after a short rest, and a sleeping body finds no new contact with
    // a static one. Three seconds are long enough to show whether the character stays responsive.
    for (int frame = 0; frame < 180; ++frame) {  // three seconds at rest
        player->update(kFrame);
        world.Step(kFrame, 3, 3);
    }
    b2BodyDef still;
    still.position.Set(100, 100);
    b2PolygonShape box;
    box.SetAsBox(4, 4);
    world.CreateBody(&still)->CreateFixture(&box, 4.0f);
    world.Step(kFrame, 3, 3);
    EXPECT_EQ(counter.begun, 1);
    // The listener is a local of this test while the world lives on in the fixture, so the world
    // must let go of it here.
    world.SetContactListener(nullptr);
}

TEST_F(PlayerTest, DestroyPhysicsGivesEveryBodyBackToTheWorldOnce) {
    player->initPhysics(&world);
    ASSERT_EQ(world.GetBodyCount(), 1 + Player::kBulletCount);
    player->destroyPhysics(&world);
    EXPECT_EQ(world.GetBodyCount(), 0);
    EXPECT_EQ(player->body, nullptr);
    for (b2Body* bullet : player->bulletBodies) EXPECT_EQ(bullet, nullptr);
    // The first call has cleared the pointers, so a second one finds nothing to destroy and no
    // body is given back twice.
    player->destroyPhysics(&world);
    EXPECT_EQ(world.GetBodyCount(), 0);
    // Without bodies the character still steps, fires and can be asked to retire a bullet.
    shoot();
    // With all body pointers null, a plain comparison would match null to bullet 0 and retire it.
    // The velocity below shows that a null argument is turned away.
    player->removeBullet(nullptr);
    EXPECT_EQ(player->bulletVelocities[0], Vec2(600, 0));
}

TEST_F(PlayerTest, CreatePlayerHandsItsObjectToTheReleasePool) {
    Player* fresh = Player::createPlayer(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(fresh));
    // The single reference is the pool's. Without a retain the object goes when the pool is
    // drained.
    EXPECT_EQ(fresh->referenceCount(), 1u);
}

TEST_F(PlayerTest, RemoveBulletParksOnlyABulletOfThisPlayer) {
    player->initPhysics(&world);
    shoot();
    engine::Sprite* bullet = player->bulletSprites[0];
    const Vec2 inFlight = bullet->getPosition();

    // Neither the character's body nor null is one of the bullet bodies, so the flying bullet must
    // keep its place and speed.
    for (b2Body* other : {player->body, static_cast<b2Body*>(nullptr)}) {
        player->removeBullet(other);
        EXPECT_EQ(bullet->getPosition(), inFlight);
        EXPECT_EQ(player->bulletVelocities[0], Vec2(600, 0));
    }
    // Parking acts at once on the sprite, the opacity and the velocity, without waiting for an
    // update.
    player->removeBullet(player->bulletBodies[0]);
    EXPECT_EQ(bullet->getPosition(), Vec2(-100, -100));
    EXPECT_EQ(bullet->getOpacity(), 0);
    EXPECT_EQ(player->bulletVelocities[0], Vec2());
}

}  // namespace
