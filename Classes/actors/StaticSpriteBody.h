#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class b2Body;
class b2World;

// Actors' bodies cover this share of their picture each way, so near misses stay misses.
constexpr float kSpriteBodyShare = 0.7f;
// What every solid body of the field is made of (contacts only: nothing is pushed).
constexpr float kBodyDensity = 4.0f;
constexpr float kBodyFriction = 1.0f;
constexpr float kBodyRestitution = 0.0f;

// A static box at `position` covering the middle kSpriteBodyShare of the sprite's scaled picture,
// its fixture pointing back at `owner` so that the collision rules find the actor. Coins and
// enemies are moved by hand each frame, so their bodies only need to be where they are.
b2Body* createStaticSpriteBody(b2World* world, const engine::Sprite& sprite, engine::Vec2 position,
                               engine::Node* owner);
