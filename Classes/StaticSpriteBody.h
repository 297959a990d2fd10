#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class b2Body;
class b2World;

// A static box at `position` covering the middle 70 % of the sprite's scaled picture, its
// fixture pointing back at `owner` so that the collision rules find the actor. Coins and
// enemies are moved by hand each frame, so their bodies only need to be where they are.
b2Body* createStaticSpriteBody(b2World* world, const engine::Sprite& sprite, engine::Vec2 position,
                               engine::Node* owner);
