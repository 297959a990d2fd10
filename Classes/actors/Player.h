#pragma once

#include "Classes/common/FixedText.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class b2Body;
class b2World;

namespace engine {
class PlistArray;
class PlistDictionary;
}  // namespace engine

// The character the user steers. The owner writes `position`, `rotation` and `firing` each
// frame and then calls update(), which draws the character there, animates it, fires and
// flies the eight bullets and keeps the physics bodies in step with the sprites. The node
// itself stays at its parent's origin, so its sprites use the parent's coordinates.
class Player : public engine::Node {
public:
    static constexpr int kTag = 10;
    static constexpr int kBulletCount = 8;
    // The character's box is smaller than other actors' (kSpriteBodyShare) by this factor.
    static constexpr float kBodyShrink = 0.8f;

    // Autoreleased like every engine create(); the parent it is added to keeps it.
    static Player* createPlayer(int index);
    // Sprites, animation and settings of roster entry `index`; no physics.
    bool initPlayer(int index);
    // The character body and the eight bullet bodies, owned by `world`.
    void initPhysics(b2World* world);
    // Gives the nine bodies back to `world` (the one initPhysics used), so no fixture is left
    // pointing at this Player; the owner calls it before the world or the Player goes.
    void destroyPhysics(b2World* world);
    void update(float dt) override;
    // Parks the bullet whose body this is; any other body is ignored.
    void removeBullet(b2Body* bulletBody);
    // Whether this is the body of a bullet in flight; parked bullets hit nothing.
    bool isBulletInFlight(const b2Body* bulletBody) const;
    // Only stores where the character is to be drawn; the node does not move.
    void setPosition(engine::Vec2 point);
    // Stops a looping gun sound now, for owners that stop calling update().
    void silenceGun();

    // Counts firing updates of every Player in the process; it is never reset.
    static unsigned shotClock();

    bool animBouncing = false;
    char gunSoundPath[kPathFieldSize] = {};
    bool gunSoundPlaying = false;
    b2Body* body = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* fireSprite = nullptr;
    engine::Sprite* bulletSprites[kBulletCount] = {};
    b2Body* bulletBodies[kBulletCount] = {};
    engine::Vec2 bulletVelocities[kBulletCount];
    bool reloading = false;
    float elapsed = 0.0f;
    char descSpriteName[kPathFieldSize] = {};
    bool landscape = false;
    engine::Vec2 position;
    engine::Vec2 speed;
    bool animRotating = false;
    float rotation = 0.0f;
    bool firing = false;
    unsigned gunSoundId = 0;

private:
    void createSprites(const engine::PlistDictionary* imagesInfo, int index);
    void readCharacter(const engine::PlistDictionary& gameInfo, int index);
    void loadGunSound(const engine::PlistDictionary& soundsInfo);
    void animateCharacter(const engine::PlistArray* frameNames);
    void updateMuzzleFire();
    void fire();
    void updateBullets(float dt);
    bool isBeyondField(const engine::Sprite& bullet) const;
    void parkBullet(int slot);
    // The slot holding this bullet body, or -1.
    int bulletSlotOf(const b2Body* bulletBody) const;
    bool inFlight(int slot) const;
};
