/*
 * Runs a whole field as the director's scene on a simulated clock, with helpers for time, touches
 * and coins. startField() sets `field` and `player`, which the coin helpers need; both are
 * borrowed from the scene and are cleared before it is torn down.
 */
#include "tests/game/test_field_fixture.h"

#include <cstdint>

#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

void FieldTest::SetUp() {
    MenuTest::SetUp();
    engine::Clock::useSimulatedTime(kClockStart);
}

void FieldTest::TearDown() {
    field = nullptr;
    player = nullptr;
    MenuTest::TearDown();
    engine::Clock::setSource({});
}

void FieldTest::runSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.25 s gives 15 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int frame = 0; frame < frames; ++frame) step(kFrame);
}

void FieldTest::startField() {
    engine::Scene* scene = GameFieldScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty()) << "the field did not initialise";
    engine::Director::shared().runWithScene(scene);
    field = static_cast<GameFieldScene*>(scene->getChildren().front());
    player = field->getPlayer();
    ASSERT_NE(player, nullptr);
}

void FieldTest::touches(engine::TouchPhase phase,
                        const std::vector<std::pair<int, engine::Vec2>>& fingers) {
    engine::Director& director = engine::Director::shared();
    // Host touches are in pixels with y counted from the top, while tests give points counted from
    // the bottom. With 2 pixels to a point and a height of 320, (100, 300) becomes (200, 40).
    const float pixelsPerPoint = director.frameSize().height / director.visibleSize().height;
    std::vector<engine::HostTouch> hostTouches;
    for (const auto& [id, point] : fingers) {
        hostTouches.push_back(
            {id, engine::Vec2(point.x * pixelsPerPoint,
                              (director.visibleSize().height - point.y) * pixelsPerPoint)});
    }
    director.touchDispatcher().handleTouches(phase, hostTouches);
}

void FieldTest::moveOntoCharacter(Coin* coin) {
    const b2Vec2 character = player->body->GetPosition();
    coin->setPosition(engine::Vec2(character.x, character.y));
    // Contacts come from the body, so moving the node alone would not make them touch.
    coin->body->SetTransform(character, 0.0f);
}

void FieldTest::collectCoinsOnContact() {
    collector.field = field;
    // The world keeps only the listener's address, so the collector is a member that outlives this
    // call.
    field->getWorld()->SetContactListener(&collector);
}

void FieldTest::CoinCollector::BeginContact(b2Contact* contact) {
    contact->SetEnabled(false);
    b2Fixture* sides[] = {contact->GetFixtureA(), contact->GetFixtureB()};
    // Box2D may report the coin as either fixture, so both sides are tried.
    for (int i = 0; i < 2; ++i) {
        auto* node = reinterpret_cast<engine::Node*>(sides[i]->GetUserData().pointer);
        const b2Fixture* other = sides[1 - i];
        if (node && node->getTag() == Coin::kTag && !other->GetBody()->IsBullet()) {
            field->pickupCoin(static_cast<Coin*>(node));
        }
    }
}
