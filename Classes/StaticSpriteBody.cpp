/*
 * Creates a fixed Box2D body sized from a sprite; the world stays its owner.
 */
#include "Classes/StaticSpriteBody.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace {
constexpr float kBoxShare = 0.7f;
}  // namespace

b2Body* createStaticSpriteBody(b2World* world, const engine::Sprite& sprite, engine::Vec2 position,
                               engine::Node* owner) {
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(position.x, position.y);
    b2Body* body = world->CreateBody(&bodyDef);

    const engine::Size& content = sprite.getContentSize();
    b2PolygonShape box;
    // SetAsBox() takes half sizes: a picture 100 wide at scale 1 gives 50 * 0.7 = 35, a box 70
    // wide.
    box.SetAsBox(content.width / 2 * sprite.getScaleX() * kBoxShare,
                 content.height / 2 * sprite.getScaleY() * kBoxShare);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 4.0f;
    fixture.friction = 1.0f;
    fixture.restitution = 0.0f;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    // Box2D copies the shape here, so the local box may go.
    body->CreateFixture(&fixture);
    return body;
}
