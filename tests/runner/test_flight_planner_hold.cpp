#include <gtest/gtest.h>

#include <cmath>

#include "hosts/desktop/bot/FlightPlanner.h"

namespace {

using brinefall::FieldSnapshot;
using brinefall::FlightPlanner;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
const Vec2 kMiddle(100.0f, 135.0f);
const Vec2 kCharacterHalf(12.0f, 10.0f);

FieldSnapshot emptyField() {
    FieldSnapshot field;
    field.screen = engine::Size(480.0f, 270.0f);
    field.character = field.home = kMiddle;
    field.bodyTrail[0] = field.bodyTrail[1] = kMiddle;
    field.characterHalf = kCharacterHalf;
    field.steeringSpeed = Vec2(1.0f, 1.0f);
    return field;
}

// A shot in the character's lane, a third of a second away.
FieldSnapshot fieldWithAShot() {
    FieldSnapshot field = emptyField();
    brinefall::SeenThreat shot;
    shot.box.centre = Vec2(kMiddle.x + 130.0f, kMiddle.y);
    shot.box.half = Vec2(8.0f, 6.0f);
    shot.box.velocity = Vec2(-400.0f, 0.0f);
    shot.health = 1.0f;
    field.threats.push_back(shot);
    return field;
}

bool inTheShotsLane(Vec2 offset) {
    const float heading = kMiddle.y + offset.y;
    return std::fabs(heading - kMiddle.y) < 6.0f + kCharacterHalf.y;
}

// A plan that nothing threatened holds for one more frame: a threat that turns up is answered
// at most a frame late. A new run starts without a held plan.
TEST(FlightPlannerHold, ACalmPlanHoldsForOneFrameOnly) {
    FlightPlanner planner;
    const Vec2 calm = planner.chooseSteerOffset(emptyField(), kFrame);
    EXPECT_TRUE(inTheShotsLane(calm));
    EXPECT_EQ(planner.chooseSteerOffset(fieldWithAShot(), kFrame), calm) << "held";
    EXPECT_FALSE(inTheShotsLane(planner.chooseSteerOffset(fieldWithAShot(), kFrame)));

    planner.chooseSteerOffset(emptyField(), kFrame);
    planner.reset();
    EXPECT_FALSE(inTheShotsLane(planner.chooseSteerOffset(fieldWithAShot(), kFrame)));
}

}  // namespace
