/*
 * Checks how a coin is placed, drifts, shows its picture and carries a physics body. The fixture
 * starts a field to get a real coin kind, and the tests create coins from it or from changed
 * copies. Bodies live in a separate world owned by the fixture, so no field simulation moves or
 * removes them. Coins are retained on creation and, at the end, lose their body before they are
 * released.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "Classes/actors/Coin.h"
#include "engine/platform/Director.h"
#include "tests/game/test_field_fixture.h"

using engine::Vec2;

namespace {

class CoinTest : public FieldTest {
protected:
    void SetUp() override {
        // The field must be started before its prefabs can be read.
        FieldTest::SetUp();
        startField();
        kind = field->getPrefabs().coinKinds[0];
    }

    // Held by the test until it ends.
    Coin* makeCoin(const CoinPrefab& prefab) {
        Coin* coin = Coin::create(prefab);
        // Balanced by the release in TearDown; it keeps the pointer valid for the whole test.
        coin->retain();
        coins.push_back(coin);
        return coin;
    }

    void TearDown() override {
        for (Coin* coin : coins) {
            // The body goes first, while both the coin and the world still exist. Coins that never
            // got a body pass through here too.
            coin->destroyPhysics(&world);
            coin->release();
        }
        FieldTest::TearDown();
    }

    CoinPrefab kind;
    // Without gravity, and never stepped by these tests.
    b2World world{b2Vec2(0, 0)};
    std::vector<Coin*> coins;
};

TEST_F(CoinTest, EntersFromTheRightOrTheTopAndDriftsAtItsRandomSpeed) {
    const engine::Size screen = engine::Director::shared().visibleSize();
    struct Case {
        bool landscape;
        Vec2 direction;
    };
    for (const Case& c : {Case{true, Vec2(1, 0)}, Case{false, Vec2(0, 1)}}) {
        SCOPED_TRACE(c.landscape ? "landscape" : "portrait");
        CoinPrefab prefab = kind;
        prefab.landscape = c.landscape;
        // Position and speed are random, so one coin proves little; forty samples test the ranges.
        for (int sample = 0; sample < 40; ++sample) {
            Coin* coin = makeCoin(prefab);
            const Vec2 start = coin->getPosition();
            const float across = c.landscape ? start.y : start.x;
            const float edge = c.landscape ? screen.height : screen.width;
            // A coin starts 80 units beyond the right edge in landscape, or beyond the top edge in
            // portrait. The other coordinate may lie anywhere from 0 up to, but not including, the
            // screen's extent.
            EXPECT_EQ(c.landscape ? start.x : start.y,
                      (c.landscape ? screen.width : screen.height) + 80);
            EXPECT_GE(across, 0.0f);
            EXPECT_LT(across, edge);
            EXPECT_EQ(coin->direction, c.direction);
            EXPECT_GE(coin->speed, 45.0f);
            EXPECT_LT(coin->speed, 135.0f);
            EXPECT_EQ(coin->landscape, c.landscape);

            // A factor of 2 over 0.5 seconds gives 1, so the coin moves by exactly its speed: at
            // speed 90 it ends 90 units further on.
            coin->speedFactor = 2.0f;
            coin->update(0.5f);
            // The direction points to the side the coin comes from, so the movement is subtracted.
            const Vec2 moved = start - c.direction * coin->speed;
            EXPECT_FLOAT_EQ(coin->getPosition().x, moved.x);
            EXPECT_FLOAT_EQ(coin->getPosition().y, moved.y);
        }
    }
}

TEST_F(CoinTest, ShowsItsAnimatedPictureAndCarriesItsReward) {
    kind.reward = 5;
    Coin* coin = makeCoin(kind);
    EXPECT_EQ(coin->getTag(), 30);
    EXPECT_EQ(coin->reward, 5);
    ASSERT_NE(coin->sprite, nullptr);
    EXPECT_EQ(coin->sprite->getParent(), coin);
    EXPECT_EQ(coin->sprite->getPosition(), Vec2());
    // No time has passed yet, so the animation still shows its first frame.
    EXPECT_EQ(coin->sprite->getSpriteFrame(), kind.frames[0]);
    EXPECT_EQ(coin->sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(CoinTest, BodyIsAStaticBoxOverSeventyPercentThatTrailsByOneFrame) {
    Coin* coin = makeCoin(kind);
    coin->initPhysics(&world);
    ASSERT_NE(coin->body, nullptr);
    EXPECT_EQ(coin->body->GetType(), b2_staticBody);
    b2Fixture* fixture = coin->body->GetFixtureList();
    ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
    const engine::Size size = coin->sprite->getContentSize();
    // Box2D stores a box's corners counterclockwise from the lower left, so index 2 is the upper
    // right and holds both half extents. A picture 100 wide gives 50 * 0.7 = 35.
    const b2Vec2 corner = static_cast<const b2PolygonShape*>(fixture->GetShape())->m_vertices[2];
    EXPECT_FLOAT_EQ(corner.x, size.width / 2 * 0.7f);
    EXPECT_FLOAT_EQ(corner.y, size.height / 2 * 0.7f);
    EXPECT_EQ(fixture->GetDensity(), 4.0f);
    EXPECT_EQ(fixture->GetFriction(), 1.0f);
    EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    EXPECT_FALSE(fixture->IsSensor());
    // The fixture's user data leads back to the coin, so code that is handed a fixture can find
    // its owner.
    EXPECT_EQ(reinterpret_cast<Coin*>(fixture->GetUserData().pointer), coin);

    // The update places the body at the coin's position before moving the coin. After the first
    // update the body is therefore at the start, and after the second it is where the first one
    // left the coin.
    const Vec2 start = coin->getPosition();
    coin->speedFactor = 1.0f;
    coin->update(0.1f);
    EXPECT_EQ(coin->body->GetPosition(), b2Vec2(start.x, start.y));
    const Vec2 next = coin->getPosition();
    coin->update(0.1f);
    EXPECT_EQ(coin->body->GetPosition(), b2Vec2(next.x, next.y));
}

TEST_F(CoinTest, DestroyingTheBodyTwiceDestroysItOnce) {
    Coin* coin = makeCoin(kind);
    coin->initPhysics(&world);
    ASSERT_EQ(world.GetBodyCount(), 1);
    coin->destroyPhysics(&world);
    EXPECT_EQ(world.GetBodyCount(), 0);
    // The cleared pointer is what lets the second call, and TearDown after it, do nothing.
    EXPECT_EQ(coin->body, nullptr);
    coin->destroyPhysics(&world);
    EXPECT_EQ(world.GetBodyCount(), 0);
    coin->update(0.1f);  // still drifts without a body
}

}  // namespace
