#pragma once

#include "Classes/config/CoinPrefab.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class b2Body;
class b2World;

// The collectible: an animated sprite that drifts across the screen at a random speed and
// carries a reward. Unlike an enemy, the node itself moves; the sprite sits at its origin.
class Coin : public engine::Node {
public:
    static constexpr int kTag = 30;

    // Autoreleased like every engine create().
    static Coin* create(const CoinPrefab& prefab);
    // The node's own init stays callable beside this one.
    using engine::Node::init;
    bool init(const CoinPrefab& prefab);

    // A static box over 70 % of the sprite, carrying the coin as user data.
    void initPhysics(b2World* world);
    // Destroys the body once; later calls do nothing.
    void destroyPhysics(b2World* world);
    void update(float dt) override;

    bool landscape = false;
    engine::Sprite* sprite = nullptr;  // held as a child
    b2Body* body = nullptr;
    engine::Vec2 direction;
    float speed = 0.0f;
    float speedFactor = 0.0f;
    int reward = 0;

protected:
    Coin() = default;
};
