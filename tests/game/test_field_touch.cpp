/*
 * Drives a running field with synthetic touches and checks the two roles a finger can take: one
 * fires, the other steers. The place where a touch begins decides its role, and the touch id ties
 * its later moves and its end to that role. Firing is read from the player, steering from the
 * field as an offset from the home position, together with a tilt that follows vertical movement.
 * Offset and tilt answer the touch event at once, while the player's position and rotation are
 * looked at after a stepped frame.
 */
#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "tests/game/test_field_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

using FieldTouchTest = FieldTest;

// Offsets are sums and differences of float coordinates, so both axes are compared within a
// thousandth of a point.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(FieldTouchTest, FireZoneBeginsRightOfSixtyPercentOfTheWidth) {
    useScreen(1280, 720);  // 569 points wide: the line is at 341.4
    startField();
    ASSERT_EQ(engine::Director::shared().visibleSize().width, 569.0f);
    struct Case {
        float x;
        bool fires;
    };
    int id = 1;
    for (const Case& c : {Case{341, false}, Case{342, true}, Case{0, false}, Case{569, true}}) {
        SCOPED_TRACE(c.x);
        // The offset carries over from one case to the next, so the check below compares with the
        // value before this touch and not with zero.
        const Vec2 before = field->getSteerOffset();
        touch(TouchPhase::Begin, id, Vec2(c.x, 100));
        EXPECT_EQ(player->firing, c.fires);
        // For 342 this move ends at 332, left of the line, and still must not steer: the role was
        // settled when the touch began.
        touch(TouchPhase::Move, id, Vec2(c.x - 10, 90));
        // A steering finger moves the target with it; a firing one keeps it.
        EXPECT_EQ(field->getSteerOffset() == before, c.fires);
        touch(TouchPhase::End, id, Vec2(c.x - 10, 90));
        EXPECT_FALSE(player->firing);
        ++id;
    }
}

TEST_F(FieldTouchTest, SteeringFollowsTheFingersMovementClampedToTheScreen) {
    startField();  // 480 x 320, home (60, 160)
    ASSERT_EQ(field->getHomePosition(), Vec2(60, 160));
    struct Case {
        const char* name;
        Vec2 landing, movedTo;
        Vec2 offset;
        float tilt;
    };
    // The tilt is minus three times the finger's vertical movement: 20 points up give -60, 10 down
    // give 30. The clamp limits the target but not the tilt. In the last case the finger drops 295
    // points for a tilt of 885, while the target stops 160 below home.
    const Case cases[] = {
        {"right and up", Vec2(200, 100), Vec2(250, 120), Vec2(50, 20), -60},
        {"four points up", Vec2(200, 100), Vec2(200, 104), Vec2(0, 4), -12},
        {"down", Vec2(200, 100), Vec2(200, 90), Vec2(0, -10), 30},
        // home + (460, -295) lies beyond the bottom-right corner: the target stops at (480, 0)
        {"beyond the corner", Vec2(10, 300), Vec2(470, 5), Vec2(420, -160), 885},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the target back home; otherwise the offset of the case before would be added to
        // this one.
        field->restart();
        touch(TouchPhase::Begin, id, c.landing);
        touch(TouchPhase::Move, id, c.movedTo);
        expectNear(field->getSteerOffset(), c.offset);
        EXPECT_FLOAT_EQ(field->getTilt(), c.tilt);
        touch(TouchPhase::End, id, c.movedTo);
        // Lifting the finger keeps the target and the tilt.
        expectNear(field->getSteerOffset(), c.offset);
        EXPECT_FLOAT_EQ(field->getTilt(), c.tilt);
        ++id;
    }
}

// The second drag adds its own movement to the offset already there: (50, 20) + (110 - 100, 245 -
// 250) = (60, 15). Its landing point has no effect of its own, so the target does not jump.
TEST_F(FieldTouchTest, ANewDragContinuesFromWhereTheLastOneLeftTheTarget) {
    startField();
    touch(TouchPhase::Begin, 1, Vec2(200, 100));
    touch(TouchPhase::Move, 1, Vec2(250, 120));
    touch(TouchPhase::End, 1, Vec2(250, 120));
    touch(TouchPhase::Begin, 2, Vec2(100, 250));
    touch(TouchPhase::Move, 2, Vec2(110, 245));
    expectNear(field->getSteerOffset(), Vec2(60, 15));
}

TEST_F(FieldTouchTest, EachRoleIsHeldByTheTouchThatTookItUntilItEnds) {
    startField();
    // Fire: a second finger in the fire zone fires but takes no role.
    touch(TouchPhase::Begin, 1, Vec2(400, 100));
    touch(TouchPhase::Begin, 2, Vec2(420, 200));
    EXPECT_TRUE(player->firing);
    // The line is at 0.6 * 480 = 288 here, so 200 is outside the fire zone and 300 is inside it
    // again.
    touch(TouchPhase::Move, 1, Vec2(200, 100));
    EXPECT_FALSE(player->firing) << "sliding left stops firing";
    touch(TouchPhase::Move, 1, Vec2(300, 100));
    EXPECT_TRUE(player->firing) << "the touch kept its role on the left";
    EXPECT_EQ(field->getSteerOffset(), Vec2()) << "the fire finger never steers";
    touch(TouchPhase::End, 1, Vec2(300, 100));
    EXPECT_FALSE(player->firing) << "lifting the fire finger stops firing";
    touch(TouchPhase::Move, 2, Vec2(430, 200));
    EXPECT_FALSE(player->firing) << "the resting finger has no role";
    touch(TouchPhase::End, 2, Vec2(430, 200));
    touch(TouchPhase::Begin, 3, Vec2(430, 200));
    EXPECT_TRUE(player->firing);
    touch(TouchPhase::End, 3, Vec2(430, 200));

    // Steering: a second finger re-takes the anchor but not the role.
    touch(TouchPhase::Begin, 4, Vec2(100, 100));
    touch(TouchPhase::Move, 4, Vec2(150, 100));
    expectNear(field->getSteerOffset(), Vec2(50, 0));
    // Touch 5 moves the anchor to (200, 150), with (50, 0) as the offset to start from, but touch
    // 4 keeps the role. Its next move to (160, 100) therefore gives (50 + 160 - 200, 100 - 150) =
    // (10, -50).
    touch(TouchPhase::Begin, 5, Vec2(200, 150));
    touch(TouchPhase::Move, 5, Vec2(260, 150));
    expectNear(field->getSteerOffset(), Vec2(50, 0));
    touch(TouchPhase::Move, 4, Vec2(160, 100));
    expectNear(field->getSteerOffset(), Vec2(10, -50));
    touch(TouchPhase::Move, 4, Vec2(400, 100));
    expectNear(field->getSteerOffset(), Vec2(250, -50));  // it steers on the right too
    EXPECT_FALSE(player->firing);
}

TEST_F(FieldTouchTest, OnlyTheFirstTouchOfABeganSetIsConsidered) {
    startField();
    // Touch 2 lands in the fire zone and would fire if it came alone. As the second of its set it
    // gets no role, so its later moves change nothing.
    touches(TouchPhase::Begin, {{1, Vec2(100, 100)}, {2, Vec2(400, 100)}});
    EXPECT_FALSE(player->firing);
    touches(TouchPhase::Move, {{1, Vec2(120, 110)}, {2, Vec2(410, 100)}});
    expectNear(field->getSteerOffset(), Vec2(20, 10));
    EXPECT_FALSE(player->firing);
    touches(TouchPhase::End, {{1, Vec2(120, 110)}, {2, Vec2(410, 100)}});

    touches(TouchPhase::Begin, {{3, Vec2(400, 100)}, {4, Vec2(100, 100)}});
    EXPECT_TRUE(player->firing);
    touch(TouchPhase::Move, 4, Vec2(150, 150));
    expectNear(field->getSteerOffset(), Vec2(20, 10));  // the second finger does not steer
}

TEST_F(FieldTouchTest, ACancelledTouchGivesUpItsRoleLikeALiftedOne) {
    startField();
    touch(TouchPhase::Begin, 1, Vec2(400, 100));
    touch(TouchPhase::Begin, 2, Vec2(100, 100));
    touches(TouchPhase::Cancel, {{1, Vec2(400, 100)}, {2, Vec2(100, 100)}});
    EXPECT_FALSE(player->firing);
    for (int frame = 0; frame < 30; ++frame) step(kFrame);
    EXPECT_FALSE(player->firing) << "nothing fires on after a system gesture";

    // Both roles are free again.
    touch(TouchPhase::Begin, 3, Vec2(200, 200));
    touch(TouchPhase::Move, 3, Vec2(210, 190));
    expectNear(field->getSteerOffset(), Vec2(10, -10));
    touch(TouchPhase::Begin, 4, Vec2(450, 50));
    touch(TouchPhase::End, 4, Vec2(450, 50));
    EXPECT_FALSE(player->firing);
}

TEST_F(FieldTouchTest, WithAutoShootingTheWholeScreenSteers) {
    overrideConfig("GameInfo.plist", {{"<key>QX_autoshooting</key>\n\t<string>0</string>",
                                       "<key>QX_autoshooting</key>\n\t<string>1</string>"}});
    startField();
    // 479 is deep inside what is otherwise the fire zone, so steering from here shows that the
    // zone is gone.
    touch(TouchPhase::Begin, 1, Vec2(479, 100));
    touch(TouchPhase::Move, 1, Vec2(470, 110));
    expectNear(field->getSteerOffset(), Vec2(-9, 10));
    // This shooting is checked after a frame, since it comes from the field's update and not from
    // a touch.
    step(kFrame);
    EXPECT_TRUE(player->firing) << "the field fires on its own";
    touch(TouchPhase::End, 1, Vec2(470, 110));
    step(kFrame);
    EXPECT_TRUE(player->firing);
}

TEST_F(FieldTouchTest, TouchesStillSteerWhilePausedOrOverButNothingMoves) {
    startField();
    for (int frame = 0; frame < 5; ++frame) step(kFrame);
    const Vec2 resting = player->position;
    field->setPause(true);
    touch(TouchPhase::Begin, 1, Vec2(200, 100));
    touch(TouchPhase::Move, 1, Vec2(200, 104));
    expectNear(field->getSteerOffset(), Vec2(0, 4));
    step(kFrame);
    EXPECT_EQ(player->position, resting);
    field->setPause(false);
    field->setGameOver(true);
    // The touch is still down from before, so the offset counts from its anchor: 124 - 100 = 24.
    // The tilt counts from the previous move instead: -3 * (124 - 104) = -60, not -72.
    touch(TouchPhase::Move, 1, Vec2(200, 124));
    expectNear(field->getSteerOffset(), Vec2(0, 24));
    EXPECT_FLOAT_EQ(field->getTilt(), -60);
    step(kFrame);
    EXPECT_EQ(player->position, resting);
}

// Four points up give a tilt of -12, and a fifth of that is -2.4. The player's rotation is read
// after one frame, the sprite's after a second.
TEST_F(FieldTouchTest, TiltTurnsARotatingCharacterByAFifth) {
    startField();
    ASSERT_TRUE(player->animRotating);
    touch(TouchPhase::Begin, 1, Vec2(200, 100));
    touch(TouchPhase::Move, 1, Vec2(200, 104));
    step(kFrame);
    EXPECT_FLOAT_EQ(player->rotation, -2.4f);
    step(kFrame);
    EXPECT_FLOAT_EQ(player->characterSprite->getRotation(), -2.4f);
}

}  // namespace
