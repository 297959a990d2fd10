/*
 * Checks where each enemy trajectory kind starts, which way it heads and how it moves from frame
 * to frame. Tests spawn an enemy on the fixture's field, step it with advance, and compare its
 * position, direction and Box2D body with values worked out here. Random starts are made
 * predictable by seeding drand48's generator and computing the same draws separately. Directions
 * point against the motion throughout: an enemy moves by minus direction times speed times time,
 * so a direction of (1, 0) flies left. Dips, grabbers, homing shots and aimed shots each have
 * tests for their own rules.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/actors/Player.h"
#include "tests/game/test_enemy_fixture.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kNear = 1e-3f;
const Vec2 kGiven(100.0f, 200.0f);

class TrajectoryTest : public ActorTest {
protected:
    // A shipped kind that draws no random rotation or scale, so a seed fixes its start.
    EnemyPrefab plainKind(int trajectory, bool landscape = true) const {
        // Starts from a complete kind so that it has frames to show, then overrides the fields
        // that matter. The random options are switched off because their draws would mix with
        // those the start position uses.
        EnemyPrefab prefab = projectileKind(SerpentSpread);
        prefab.trajectory = trajectory;
        prefab.landscape = landscape;
        prefab.randomizeRotation = prefab.animateRotation = prefab.randomizeScale = false;
        return prefab;
    }
    // Where a grabber is parked once it has vanished.
    Vec2 offScreen() const { return Vec2(2.0f * screen.width, 2.0f * screen.height); }
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = kNear) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Half the width as drawn, in points. The content size leaves out the scale, which grabbers change
// every frame.
float halfWidth(const Enemy* enemy) {
    return enemy->sprite->getContentSize().width * enemy->sprite->getScaleX() / 2;
}

// Takes the largest distance of a corner from the body's centre line, which is half the width for
// a box centred on it. The cast holds only while the enemy's first fixture is a polygon.
float bodyHalfWidth(const Enemy* enemy) {
    const auto* box = static_cast<const b2PolygonShape*>(enemy->body->GetFixtureList()->GetShape());
    float half = 0.0f;
    for (int i = 0; i < box->m_count; ++i) half = std::fmax(half, std::fabs(box->m_vertices[i].x));
    return half;
}

// Expected values are functions because they depend on the screen, the draws and the picture,
// which are known only once the fixture is running. The lambdas in the table capture nothing and
// so convert to these pointers.
struct StartCase {
    int kind;
    bool landscape;
    // r0 and r1 are the first two random draws; `width` is the picture's.
    Vec2 (*start)(Size screen, float r0, float width);
    Vec2 (*direction)(float r1);
};

Vec2 given(Size, float, float) { return kGiven; }
Vec2 untouched(Size, float, float) { return Vec2::ZERO; }
Vec2 still(float) { return Vec2::ZERO; }
// Carries the direction as whole numbers, x in tenths and y in hundredths, so that it can be a
// template argument: fixed<9, -35> is (0.9, -0.35).
template <int X10, int Y100>
Vec2 fixed(float) {
    return Vec2(X10 / 10.0f, Y100 / 100.0f);
}
// Starts 80 points outside the right edge, at a height anywhere on the screen. The two variants
// below keep to the lower and the upper half.
Vec2 fromRight(Size s, float r, float) { return Vec2(s.width + 80, r * s.height); }
Vec2 fromRightLow(Size s, float r, float) { return Vec2(s.width + 80, r * s.height / 2); }
Vec2 fromRightHigh(Size s, float r, float) {
    return Vec2(s.width + 80, r * s.height / 2 + s.height / 2);
}
Vec2 fromBelow(Size s, float r, float) { return Vec2(r * s.width, -80); }
Vec2 fromAbove(Size s, float r, float) { return Vec2(r * s.width, s.height + 80); }
Vec2 seventyPercentHigh(Size s, float, float) {
    // Multiplied as a double and rounded once at the end, which can differ in the last bit from a
    // float product.
    return Vec2(s.width + 80, static_cast<float>(0.7 * s.height));
}

TEST_F(TrajectoryTest, StartAndDirectionOfEveryKind) {
    // Every kind is given kGiven, but only those listed with it use it as it is. Kind 7 in
    // landscape adds an offset to it, and the kinds that enter from an edge ignore it. In
    // portrait, kinds without a rule of their own stay at the origin and do not move.
    const StartCase cases[] = {
        {1, true, fromRight, fixed<10, 0>},
        {2, true, fromRightLow, fixed<9, -35>},
        {3, true, fromRightHigh, fixed<9, 35>},
        {4, true, fromBelow, fixed<2, -80>},
        {5, true, fromAbove, fixed<2, 80>},
        {6, true, [](Size s, float, float) { return Vec2(s.width + 80, 0.75f * s.height); },
         fixed<9, 35>},
        {7, true,
         [](Size s, float, float width) { return Vec2(kGiven.x + s.width - width / 2, kGiven.y); },
         still},
        {8, true, given, fixed<5, 0>},
        {9, true, given, fixed<20, 50>},
        {10, true, given, fixed<20, 100>},
        {11, true, given, fixed<20, 0>},
        {12, true, given, fixed<20, -50>},
        {13, true, given, fixed<20, -100>},
        {14, true, given, fixed<10, 0>},
        {15, true, given, fixed<2, -20>},
        {16, true, given, fixed<10, 0>},
        {17, true, [](Size s, float r, float) { return Vec2(r * s.width * 0.6f, s.height + 80); },
         [](float r) { return Vec2((2 * r - 1) * 0.6f, 0.8f); }},
        {18, true, [](Size s, float r, float) { return Vec2(r * s.width * 0.6f, -80); },
         [](float r) { return Vec2((2 * r - 1) * 0.6f, -0.8f); }},
        {19, true, given, still},
        {20, true, seventyPercentHigh, fixed<9, 35>},
        {1, false, fromRight, fixed<10, 35>},
        {2, false, fromRightLow, fixed<9, -40>},
        {3, false, fromRightHigh, fixed<9, 40>},
        {4, false, fromBelow, fixed<0, -100>},
        {5, false, fromAbove, fixed<0, 100>},
        {6, false, seventyPercentHigh, fixed<10, 35>},
        {7, false,
         [](Size s, float, float) {
             return Vec2(0.4f * s.width, static_cast<float>(0.7 * s.height));
         },
         still},
        {8, false, untouched, still},
        {17, false, untouched, still},
        {19, false, untouched, still},
    };
    const long seed = 5;
    // The first draw places the enemy along its edge. Kinds 17 and 18 use the second for their
    // sideways direction, (2r - 1) * 0.6, which runs from -0.6 to 0.6.
    const std::vector<double> draws = unitDraws(seed, 2);
    const float r0 = static_cast<float>(draws[0]);
    const float r1 = static_cast<float>(draws[1]);
    for (const StartCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << (c.landscape ? " landscape" : " portrait"));
        // Seeded again for each case, so that every spawn starts from the same two draws.
        srand48(seed);
        Enemy* enemy = spawn(plainKind(c.kind, c.landscape), &kGiven);
        float width = enemy->sprite->getContentSize().width;
        expectNear(enemy->getCurrentPos(), c.start(screen, r0, width));
        expectNear(enemy->direction, c.direction(r1), 1e-6f);
        // Kind 19 is a grabber in landscape only, and a grabber starts out growing.
        EXPECT_EQ(enemy->grabber, c.kind == 19 && c.landscape);
        EXPECT_EQ(enemy->growing, enemy->grabber);
    }
}

TEST_F(TrajectoryTest, SpeedRules) {
    EnemyPrefab prefab = plainKind(11);
    prefab.baseSpeed = 2.0f;
    EXPECT_EQ(Enemy::generateConstantSpeed(prefab), 150.0f);
    const float r = static_cast<float>(unitDraws(9, 1)[0]);
    srand48(9);
    // With a base speed of 2 and r between 0 and 1, the result lies between 100 and 200, centred
    // on the constant rule's 150.
    EXPECT_NEAR(Enemy::generateRandomSpeed(prefab), (r + 0.5f) * 100.0f + 50.0f, kNear);

    // Back to the same seed, so the speed drawn inside create can be compared with r. Kind 11 has
    // a fixed start, so no other draw comes before it.
    srand48(9);
    Enemy* randomised = Enemy::create(prefab, field, &kGiven, nullptr, nullptr, nullptr, true);
    EXPECT_NEAR(randomised->speed, (r + 0.5f) * 100.0f + 50.0f, kNear);
    EXPECT_EQ(spawn(prefab, &kGiven)->speed, 150.0f);
}

TEST_F(TrajectoryTest, KindElevenFliesLeftAtTwiceItsSpeed) {
    EnemyPrefab prefab = plainKind(11);
    prefab.baseSpeed = 1.0f;
    Enemy* enemy = spawn(prefab, &kGiven);
    ASSERT_EQ(enemy->speed, 100.0f);
    advance(enemy, 0.1f, 10);
    // The direction of kind 11 is (2, 0), so a speed of 100 covers 200 points in one second: 100 -
    // 200 = -100.
    expectNear(enemy->getCurrentPos(), Vec2(-100.0f, 200.0f));
    advance(enemy, 0.1f, 10, 0.5f);
    expectNear(enemy->getCurrentPos(), Vec2(-200.0f, 200.0f));  // half the pace, half the way
}

// The velocity is the unit vector from the destination back to the enemy, times the magnitude, in
// keeping with directions that point against the motion.
struct AimCase {
    const char* name;
    Vec2 destination;
    float magnitude;
    Vec2 velocity;
    float angle;
};

TEST_F(TrajectoryTest, AimingAtADestination) {
    // Each component of a diagonal unit vector, about 0.707. From (200, 100) to (100, 200) the
    // difference is (100, -100), which at magnitude 2 gives (2d, -2d).
    const float d = std::sqrt(0.5f);
    const AimCase cases[] = {
        {"straight left", {50, 100}, 1.0f, {1, 0}, 0.0f},
        {"straight below", {200, 0}, 1.0f, {0, 1}, 180.0f},
        {"straight right", {350, 100}, 0.5f, {-0.5f, 0}, 90.0f},
        {"straight above", {200, 300}, 1.0f, {0, -1}, 180.0f},
        {"down left", {100, 0}, 1.0f, {d, d}, 315.0f},
        {"up left", {100, 200}, 2.0f, {2 * d, -2 * d}, 45.0f},
        {"down right", {300, 0}, 1.0f, {-d, d}, 225.0f},
        {"up right", {300, 200}, 1.0f, {-d, -d}, 135.0f},
        {"at the destination itself", {200, 100}, 1.0f, {0, 0}, 0.0f},
    };
    const Vec2 from(200.0f, 100.0f);
    Enemy* enemy = spawn(plainKind(8), &from);
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so an angle that is never written shows up as a failure.
        float angle = -1.0f;
        expectNear(enemy->calcVelocityToDest(c.destination, c.magnitude, &angle), c.velocity,
                   1e-5f);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        // The angle pointer may be left out, and the velocity must not change when it is. At zero
        // distance the result is a zero vector, not a division by zero.
        expectNear(enemy->calcVelocityToDest(c.destination, c.magnitude), c.velocity, 1e-5f);
    }
}

TEST_F(TrajectoryTest, ADestinationReplacesDirectionAndRotation) {
    EnemyPrefab prefab = projectileKind(ShipShot);
    prefab.trajectory = 8;
    // Left on so that a random angle would show if it were to win over the aimed one. Likewise
    // kind 8 has a fixed direction of (0.5, 0), which the destination must replace.
    prefab.randomizeRotation = true;
    const Vec2 from(200.0f, 100.0f);
    const Vec2 below(200.0f, 0.0f);
    Enemy* enemy = spawn(prefab, &from, &below);
    expectNear(enemy->direction, Vec2(0.0f, 1.0f), 1e-6f);
    EXPECT_NEAR(enemy->sprite->getRotation(), 180.0f, 1e-3f);
}

// Kind 17 dips from the top, kind 18 from the bottom: the same rule mirrored.
TEST_F(TrajectoryTest, DipsTurnBackAtTheirDepthAndFleeFasterWhenKilled) {
    struct DipCase {
        int kind;
        float sign;  // 1 for a dip from the top
    };
    for (DipCase c : {DipCase{17, 1.0f}, DipCase{18, -1.0f}}) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        EnemyPrefab prefab = projectileKind(ShipShot);
        prefab.trajectory = c.kind;
        prefab.health = 1.0f;
        prefab.lifeSeconds = 0.0f;
        prefab.randomizeRotation = prefab.animateRotation = false;
        Enemy* enemy = spawn(prefab);
        enemy->speed = 6.0f;  // small steps, so the turn lands on the frame that crosses
        // The dip goes 45 percent of the picture's height into the screen, measured at the enemy's
        // centre.
        const float depth = 0.45f * enemy->sprite->getContentSize().height;
        const float dt = 1.0f / 60.0f;
        bool turned = false;
        // At speed 6 a frame moves 0.8 * 6 / 60 = 0.08 points, so the limit allows about 400
        // points of travel before the assertion below gives up.
        for (int frame = 0; frame < 5000 && !turned; ++frame) {
            advance(enemy, dt);
            float y = enemy->getCurrentPos().y;
            // Worked out from the position alone, so it can be held against the direction the
            // enemy chose for itself.
            turned = c.sign > 0 ? y <= screen.height - depth : y >= depth;
            if (!turned) {
                ASSERT_EQ(enemy->direction.y, 0.8f * c.sign) << "frame " << frame;
            }
        }
        ASSERT_TRUE(turned);
        // The turn also drops the sideways part: the enemy leaves straight up or down.
        EXPECT_EQ(enemy->direction, Vec2(0.0f, -0.8f * c.sign));
        float y = enemy->getCurrentPos().y;
        advance(enemy, dt);
        EXPECT_NEAR(enemy->getCurrentPos().y, y + c.sign * 0.8f * enemy->speed * dt, kNear);

        // Takes exactly the kind's health of 1, which is enough to kill.
        enemy->damage(1.0f);
        y = enemy->getCurrentPos().y;
        advance(enemy, dt);
        EXPECT_EQ(enemy->direction, Vec2(0.0f, -1.8f * c.sign));
        advance(enemy, dt);
        // Two frames after the kill: the first covers 0.08 points at the old rate and the second
        // 0.18 at the new one, 0.26 in all. Movement therefore comes before the change of
        // direction within an update.
        EXPECT_NEAR(enemy->getCurrentPos().y, y + c.sign * (0.8f + 1.8f) * enemy->speed * dt, kNear)
            << "the frame of the kill still moves at the climbing rate, then 1.8";
    }
}

TEST_F(TrajectoryTest, DipsBounceOffSixtyPercentOfTheWidth) {
    for (int kind : {17, 18}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        Enemy* enemy = spawn(plainKind(kind));
        bool fromTop = kind == 17;
        // Half a point short of the limit, so one step carries it across, and still outside the
        // top or bottom edge, so the turn at depth, which sets x to zero, is yet to come.
        enemy->sprite->setPosition(
            Vec2(0.6f * screen.width - 0.5f, fromTop ? screen.height + 40 : -40));
        enemy->direction.x = -0.6f;  // heading right
        advance(enemy, 0.1f);
        // Without a real crossing the check of the flipped direction would prove nothing.
        ASSERT_GE(enemy->getCurrentPos().x, 0.6f * screen.width);
        EXPECT_EQ(enemy->direction.x, 0.6f);
        advance(enemy, 0.1f);
        EXPECT_LT(enemy->getCurrentPos().x, 0.6f * screen.width);
    }
}

TEST_F(TrajectoryTest, GrabberGrowsLeftToTheEdgeThenShrinksAndVanishes) {
    const Vec2 start(400.0f, 160.0f);
    Enemy* grabber = spawn(projectileKind(KrakenShot), &start, nullptr, 19);
    ASSERT_TRUE(grabber->growing);
    // The anchor of the whole movement: as the picture scales about its centre, the centre has to
    // shift by half the change in width to keep this edge in place.
    const float rightEdge = start.x + halfWidth(grabber);
    const float dt = 1.0f / 30.0f;
    int frames = 0;
    // The frame limit keeps a grabber that never stops growing from hanging the test; the
    // assertion after the loop then reports it.
    while (grabber->growing && frames++ < 300) {
        float leftEdgeBefore = grabber->getCurrentPos().x - halfWidth(grabber);
        float scaleBefore = grabber->sprite->getScaleX();
        advance(grabber, dt);
        // The edge is tested as it was before the step. The frame that finds it already within 2.5
        // percent of the width ends the growth, yet still grows once itself, as the scale check
        // shows.
        EXPECT_EQ(!grabber->growing, leftEdgeBefore < 0.025f * screen.width);
        // At 30 frames a second each step multiplies the scale by 1 + 2/30, about 1.067, so growth
        // compounds.
        EXPECT_NEAR(grabber->sprite->getScaleX(), scaleBefore * (1 + 2 * dt), 1e-4f);
        EXPECT_NEAR(grabber->getCurrentPos().x + halfWidth(grabber), rightEdge, 1e-2f);
        // The collision box is 70 percent of the picture's width and has to be rebuilt as the
        // scale changes.
        EXPECT_NEAR(bodyHalfWidth(grabber), halfWidth(grabber) * 0.7f, 1e-2f)
            << "the box follows every frame it grew";
    }
    ASSERT_FALSE(grabber->growing);
    const float largestBox = bodyHalfWidth(grabber);

    frames = 0;
    while (grabber->trajectory == 19 && frames++ < 300) {
        float scaleBefore = grabber->sprite->getScaleX();
        // Every shrinking step starts from a scale of at least 0.4. The step that falls below it
        // is the one that turns the grabber into kind 7 and parks it.
        ASSERT_GE(scaleBefore, 0.4f);
        advance(grabber, dt);
        EXPECT_NEAR(grabber->sprite->getScaleX(), scaleBefore * (1 - 1.25f * dt), 1e-4f);
        EXPECT_EQ(bodyHalfWidth(grabber), largestBox) << "shrinking keeps the largest box";
        // After the last step the sprite is off screen, where its edge no longer means anything.
        if (grabber->trajectory == 19) {
            EXPECT_NEAR(grabber->getCurrentPos().x + halfWidth(grabber), rightEdge, 1e-2f);
        }
    }
    EXPECT_EQ(grabber->trajectory, 7);
    EXPECT_LT(grabber->sprite->getScaleX(), 0.4f);
    EXPECT_EQ(grabber->getCurrentPos(), offScreen());
    advance(grabber, dt, 5);
    EXPECT_EQ(grabber->getCurrentPos(), offScreen());
}

TEST_F(TrajectoryTest, GrabberHoldingTheCharacterDragsItTwentyPointsBeyondItsTip) {
    const Vec2 start(400.0f, 160.0f);
    Enemy* grabber = spawn(projectileKind(KrakenShot), &start, nullptr, 19);
    const float dt = 1.0f / 30.0f;
    advance(grabber, dt, 3);
    Player* player = field->getPlayer();
    // Set directly in place of a collision, so the test controls the frame in which the hold
    // begins.
    grabber->grabbedPlayer = player;
    const float heldScale = grabber->sprite->getScaleX();
    advance(grabber, dt);
    // Holding the character ends the growth at once, however far the tip still is from the edge.
    EXPECT_FALSE(grabber->growing);
    EXPECT_EQ(grabber->sprite->getScaleX(), heldScale) << "a holding grabber grows no further";

    const float rightEdge = grabber->getCurrentPos().x + halfWidth(grabber);
    int frames = 0;
    while (grabber->trajectory == 19 && frames++ < 300) {
        advance(grabber, dt);
        // The left end of the picture: the fixed right edge less the full width. This includes the
        // step that vanishes, where the character is placed by the final scale before the sprite
        // is moved away.
        float tip = rightEdge - 2 * halfWidth(grabber);
        expectNear(player->position, Vec2(tip - 20.0f, start.y), 1e-2f);
    }
    ASSERT_EQ(grabber->getCurrentPos(), offScreen());
    const Vec2 lastPut = player->position;
    advance(grabber, dt, 5);
    EXPECT_EQ(player->position, lastPut) << "the character stays where it was last put";
}

TEST_F(TrajectoryTest, GrabberKeepsItsParentsHeightAndVanishesWhenItDies) {
    BossEnemy* kraken = spawnBoss(bossKind(BossEnemy::Kraken));
    const Vec2 start(300.0f, 160.0f);
    Enemy* grabber = spawn(projectileKind(KrakenShot), &start, nullptr, 19);
    grabber->setParentEnemy(kraken);
    // Moved in both directions, though only the height is expected to carry over: the grabber goes
    // from 160 to 100.
    kraken->sprite->setPosition(Vec2(450.0f, 100.0f));
    advance(grabber, 1.0f / 30.0f);
    EXPECT_EQ(grabber->getCurrentPos().y, 100.0f);

    kraken->damage(1000.0f);
    ASSERT_TRUE(kraken->dead);
    // A dead parent takes effect in a single frame, with no shrinking first.
    advance(grabber, 1.0f / 30.0f);
    EXPECT_EQ(grabber->trajectory, 7);
    EXPECT_EQ(grabber->getCurrentPos(), offScreen());
}

TEST_F(TrajectoryTest, HomingReaimsAtTheCharacterEveryTenthOfASecond) {
    const Vec2 from(300.0f, 200.0f);
    Enemy* homing = spawn(plainKind(15), &from);
    homing->speed = 0.0f;  // aims from where it was spawned
    Player* player = field->getPlayer();
    player->setPosition(Vec2(100.0f, 200.0f));
    // The two steps add up to 0.1 s, and the interval must be exceeded, not just reached, so the
    // starting direction of kind 15 still stands.
    advance(homing, 0.05f, 2);
    EXPECT_EQ(homing->direction, Vec2(0.2f, -0.2f)) << "0.1 s is not yet beyond the interval";
    advance(homing, 0.05f);
    // The character is straight to the left, so the aim is (1, 0) at a magnitude of 0.5.
    expectNear(homing->direction, Vec2(0.5f, 0.0f), 1e-5f);
    // The timer starts again from zero instead of carrying over the surplus 0.05 s.
    EXPECT_EQ(homing->homingTimer, 0.0f);
}

// A plain TEST without the fixture, as the point is an enemy that has no field.
TEST(TrajectoryDeathTest, HomingWithoutAFieldStops) {
    EnemyPrefab prefab;
    prefab.trajectory = 15;
    prefab.landscape = true;
    // The step of 0.2 s is beyond the homing interval, so this one update has to look for the
    // character through the field. The message must name gameField.
    EXPECT_DEATH(
        {
            Enemy* homing =
                Enemy::create(prefab, nullptr, &kGiven, nullptr, nullptr, nullptr, false);
            homing->update(0.2f);
        },
        "gameField");
}

}  // namespace
