/*
 * Builds a fixed Box2D body with one box fixture sized from a sprite's picture and returns it to
 * the caller, while the world goes on owning it.
 */
#include "Classes/actors/StaticSpriteBody.h"

#include <box2d/box2d.h>

#include <cstdint>

b2Body* createStaticSpriteBody(b2World* world, const engine::Sprite& sprite, engine::Vec2 position,
                               engine::Node* owner) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(position.x, position.y);
    b2Body* body = world->CreateBody(&bodyDef);

    const engine::Size& content = sprite.getContentSize();
    b2PolygonShape box;
    // SetAsBox takes half sizes: a picture 100 wide at scale 1 gives 35, a box 70 wide.
    box.SetAsBox(content.width / 2 * sprite.getScaleX() * kSpriteBodyShare,
                 content.height / 2 * sprite.getScaleY() * kSpriteBodyShare);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = kBodyDensity;
    fixture.friction = kBodyFriction;
    fixture.restitution = kBodyRestitution;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    body->CreateFixture(&fixture);
    return body;
}
