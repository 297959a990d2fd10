/*
 * Builds a coin, places it just outside the screen at a random height or column and moves it
 * inward. The position is reduced along direction, so (1, 0) flies left and (0, 1) flies down.
 * speedFactor starts at 0 and multiplies the motion, so the coin stays put until a caller raises
 * it. initPhysics measures the sprite and therefore has to follow init.
 */
#include "Classes/actors/Coin.h"

#include <box2d/box2d.h>

#include <vector>

#include "Classes/actors/Enemy.h"
#include "Classes/actors/StaticSpriteBody.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/platform/Director.h"

using engine::Vec2;

namespace {
constexpr float kFrameDelay = 0.05f;
constexpr float kEntryMargin = 80.0f;
constexpr double kBaseSpeed = 90.0;
}  // namespace

Coin* Coin::create(const CoinPrefab& prefab) {
    Coin* coin = new Coin();
    return engine::autoreleasedIfInitialised(coin, coin->init(prefab));
}

bool Coin::init(const CoinPrefab& prefab) {
    if (!Node::init()) return false;
    setTag(kTag);
    sprite = engine::Sprite::createWithSpriteFrameName(prefab.imageName);
    if (prefab.numFrames > 0) {
        engine::Animation* animation = engine::Animation::create(
            std::vector<engine::SpriteFrame*>(prefab.frames, prefab.frames + prefab.numFrames),
            kFrameDelay);
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    addChild(sprite);

    landscape = prefab.landscape;
    const engine::Size visible = engine::Director::shared().visibleSize();
    if (landscape) {
        direction = Vec2(1.0f, 0.0f);
        setPosition(Vec2(visible.width + kEntryMargin,
                         static_cast<float>(Enemy::randomUnit() * visible.height)));
    } else {
        direction = Vec2(0.0f, 1.0f);
        setPosition(Vec2(static_cast<float>(Enemy::randomUnit() * visible.width),
                         visible.height + kEntryMargin));
    }
    // With randomUnit in [0, 1) this gives 45 up to just under 135 points a second, before
    // speedFactor.
    speed = static_cast<float>((Enemy::randomUnit() + 0.5) * kBaseSpeed);
    reward = prefab.reward;
    return true;
}

void Coin::initPhysics(b2World* world) {
    body = createStaticSpriteBody(world, *sprite, getPosition(), this);
}

void Coin::destroyPhysics(b2World* world) {
    if (!body) return;
    world->DestroyBody(body);
    // update tests this pointer, so clearing it lets the coin go on moving without touching the
    // destroyed body.
    body = nullptr;
}

void Coin::update(float dt) {
    // The body trails the picture by one frame.
    if (body) body->SetTransform(b2Vec2(getPosition().x, getPosition().y), 0.0f);
    setPosition(getPosition() - direction * (speed * dt * speedFactor));
}
