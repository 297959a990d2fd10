#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Enemy.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "tests/game/test_field_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// Two minutes of a field on its own, driven the way a player drives it: one finger steers up
// and down, another holds the fire zone with a break, and a boss is called when the distance
// would reach its first mark.
class FieldRunTest : public FieldTest {
protected:
    static constexpr int kSteerFinger = 1;
    static constexpr float kBossCall = 50.0f;

    // The steering finger's place at time t: up and down over most of the screen's height.
    static Vec2 steeringFinger(float t) {
        return Vec2(150.0f, 160.0f + 110.0f * std::sin(t * 0.8f));
    }

    // Runs `seconds` of frames from `t`, moving the steering finger every frame and holding
    // the fire finger (a new touch each time it comes down) in the given spans.
    void play(float& t, float seconds, bool firing) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        if (firing) touch(TouchPhase::Begin, fireFinger, Vec2(500, 160));
        for (int frame = 0; frame < frames; ++frame) {
            t += kFrame;
            touch(TouchPhase::Move, kSteerFinger, steeringFinger(t));
            step(kFrame);
            observe();
        }
        if (firing) touch(TouchPhase::End, fireFinger++, Vec2(500, 160));
    }

    void observe() {
        const engine::Size screen = engine::Director::shared().visibleSize();
        lowest = std::min(lowest, player->position.y);
        highest = std::max(highest, player->position.y);
        insideScreen = insideScreen && player->position.x >= 0 &&
                       player->position.x <= screen.width && player->position.y >= 0 &&
                       player->position.y <= screen.height;
        for (float velocity : {player->bulletVelocities[0].x, player->bulletVelocities[1].x}) {
            bulletsFlew = bulletsFlew || velocity > 0;
        }
        field->getEnemyRing().forEach([this](Enemy* enemy) { shotDown = shotDown || enemy->dead; });
    }

    int fireFinger = 2;
    float lowest = 1e9f, highest = -1e9f;
    bool insideScreen = true;
    bool bulletsFlew = false;
    bool shotDown = false;
};

TEST_F(FieldRunTest, TwoMinutesOfSteeringFiringSpawningAndABoss) {
    useScreen(1280, 720);  // 569 x 320 points
    startField();
    field->setEnemySpawn(true);
    float t = 0;
    touch(TouchPhase::Begin, kSteerFinger, steeringFinger(t));

    play(t, 1.9f, false);
    EXPECT_EQ(field->getEnemyRing()[0], nullptr) << "the first obstacle comes after 2 s";
    play(t, 0.2f, true);
    ASSERT_NE(field->getEnemyRing()[0], nullptr);
    Enemy* first = field->getEnemyRing()[0];
    first->retain();

    float speed = field->getSpeedFactor();
    play(t, 38.0f, true);
    EXPECT_GT(field->getSpeedFactor(), speed);
    play(t, 2.0f, false);  // the fire finger rests
    EXPECT_FALSE(player->firing);
    EXPECT_EQ(player->fireSprite->getOpacity(), 0);
    play(t, kBossCall - t, true);
    EXPECT_NEAR(field->getSpeedFactor(), 1.0f + 0.04f * kBossCall, 0.01f);
    EXPECT_GT(field->getCoinRing().occupiedCount(), 0) << "coins came on their timers";

    speed = field->getSpeedFactor();
    field->addBoss();  // the play scene calls it at distance 500
    ASSERT_TRUE(field->isBossIncoming());
    play(t, 3.1f, true);
    EXPECT_NE(field->getBossWarningSprite(), nullptr);
    EXPECT_EQ(field->getBossRing()[0], nullptr);
    play(t, 4.5f, true);
    BossEnemy* boss = field->getBossRing()[0];
    ASSERT_NE(boss, nullptr) << "the boss arrived 7.5 s after the call";
    EXPECT_EQ(field->getBossWarningSprite(), nullptr);
    EXPECT_EQ(boss->speedFactor, speed * 0.5f);

    play(t, 120.0f - t, true);
    EXPECT_EQ(field->getEnemyRing().occupiedCount(), ActorRing<Enemy>::kSlots);
    EXPECT_FALSE(field->getEnemyRing().holds(first)) << "newer actors evicted the first";
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->body, nullptr);
    first->release();

    EXPECT_TRUE(insideScreen);
    EXPECT_LT(lowest, 100.0f) << "the character followed the finger down";
    EXPECT_GT(highest, 220.0f) << "and up";
    EXPECT_TRUE(bulletsFlew);
    EXPECT_TRUE(shotDown) << "the bullets hit what came";
    EXPECT_FALSE(field->isGameOver()) << "without a play scene nothing ends the run";
}

// Where everything on the field is after a scripted stretch of play.
std::vector<float> fieldState(const GameFieldScene& field) {
    std::vector<float> state{field.getSpeedFactor(), field.getPlayer()->position.x,
                             field.getPlayer()->position.y};
    field.getEnemyRing().forEach([&](Enemy* enemy) {
        state.push_back(enemy->sprite ? enemy->getCurrentPos().x : -1.0f);
        state.push_back(enemy->sprite ? enemy->getCurrentPos().y : -1.0f);
    });
    field.getCoinRing().forEach([&](Coin* coin) { state.push_back(coin->getPosition().y); });
    return state;
}

TEST_F(FieldRunTest, TheSameClockAndTheSameTouchesGiveTheSameRun) {
    std::vector<float> runs[2];
    for (std::vector<float>& run : runs) {
        engine::Director::shared().reset();
        useScreen(480, 320);
        engine::Clock::useSimulatedTime(kClockStart);
        startField();
        field->setEnemySpawn(true);
        float t = 0;
        touch(TouchPhase::Begin, kSteerFinger, steeringFinger(t));
        play(t, 20.0f, true);
        touch(TouchPhase::End, kSteerFinger, steeringFinger(t));
        run = fieldState(*field);
    }
    EXPECT_GT(runs[0].size(), 10u);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
