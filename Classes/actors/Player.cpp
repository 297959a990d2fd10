/*
 * Shows the playable character with its muzzle flash and a fixed pool of bullets, and keeps their
 * Box2D bodies in step. setPosition and the firing flag are inputs that take effect in update,
 * which places the character, fires when the gun is loaded and then moves the bullets. A slot
 * joins a sprite, a body and a velocity by index, and a velocity of zero marks it as free. Bodies
 * take the place their sprites had before the current move. The reload count is shared by all
 * players.
 */
#include "Classes/actors/Player.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Classes/actors/StaticSpriteBody.h"
#include "Classes/common/FrameLookup.h"
#include "Classes/config/ConfigFile.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kBulletSpeed = 600.0f;
constexpr float kMuzzleDistance = 50.0f;
// Landscape bullets fly at least this far; on screens wider than it they fly on until they
// are wholly beyond the right edge.
constexpr float kLandscapeRetireX = 600.0f;
// Off screen to the lower left, where waiting bullets are kept out of play.
const Vec2 kParkedBullet(-100.0f, -100.0f);
constexpr unsigned kReloadFrames = 15;
constexpr float kBulletRadius = 5.0f;
// The idle bounce: up to 5 % larger, at 20 radians a second.
constexpr float kBounceGrowth = 0.05f;
constexpr float kBounceRate = 20.0f;
// The muzzle flash flickers at 25 radians a second, grows up to 80 % and moves 5 points.
constexpr float kMuzzleFlickerRate = 25.0f;
constexpr float kMuzzleFlashGrowth = 0.8f;
constexpr float kMuzzleFlickerReach = 5.0f;

// Counts firing updates, not shots, and goes on from one burst to the next.
unsigned shotCounter = 0;

Sprite* addSprite(engine::Node* parent, engine::SpriteFrame* frame, const Vec2& position,
                  uint8_t opacity) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setPosition(position);
    sprite->setOpacity(opacity);
    parent->addChild(sprite);
    return sprite;
}

// The body is null before initPhysics and after destroyPhysics, and the sprites must go on moving
// without it.
void moveBody(b2Body* body, const Vec2& position) {
    if (body) body->SetTransform(b2Vec2(position.x, position.y), 0.0f);
}

b2Body* createBody(b2World* world, const b2Vec2& position, bool bullet, const b2Shape& shape,
                   const b2FixtureDef& fixtureTemplate, Player* owner) {
    b2BodyDef bodyDef;
    // Box2D reports no contact between two static bodies, and enemies and coins have static ones,
    // so the character's side has to be dynamic.
    bodyDef.type = b2_dynamicBody;
    bodyDef.position = position;
    bodyDef.bullet = bullet;
    // These bodies are moved by hand and never gain speed: asleep, they would touch nothing.
    bodyDef.allowSleep = false;
    b2Body* body = world->CreateBody(&bodyDef);
    b2FixtureDef fixture = fixtureTemplate;
    // CreateFixture clones the shape, so the caller's local shape may go out of scope afterwards.
    fixture.shape = &shape;
    // The collision rules find the character through the fixture.
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

Player* Player::createPlayer(int index) {
    Player* player = new Player();
    return engine::autoreleasedIfInitialised(player, player->initPlayer(index));
}

// Fails only if the node's own init does. A missing configuration leaves the defaults and still
// gives a player.
bool Player::initPlayer(int index) {
    if (!Node::init()) return false;
    setTag(kTag);
    createSprites(ConfigFile::load(ConfigFile::kImagesInfo), index);
    if (const PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo)) {
        readCharacter(*gameInfo, index);
    }
    if (const PlistDictionary* soundsInfo = ConfigFile::load(ConfigFile::kSoundsInfo)) {
        loadGunSound(*soundsInfo);
    }
    return true;
}

// Without a configuration the sprites are empty but present, so the character still works.
void Player::createSprites(const PlistDictionary* imagesInfo, int index) {
    const PlistArray* bullets =
        imagesInfo ? imagesInfo->arrayForKey("GFO_Character_Bullets-image") : nullptr;
    const PlistArray* fires =
        imagesInfo ? imagesInfo->arrayForKey("GFO_Character_Fires-image") : nullptr;
    const PlistArray* characters =
        imagesInfo ? imagesInfo->arrayForKey("GFO_Characters-image") : nullptr;
    // The same index picks the character's entry in the bullet, fire and character lists, so the
    // three have to stay in the same order.
    const PlistArray* frameNames = characters ? characters->arrayAtIndex(index) : nullptr;

    engine::SpriteFrame* bulletFrame = FrameLookup::frameAt(bullets, index);
    // The reference lets the loop fill the array itself. Opacity 0 hides the bullets until
    // updateBullets finds them in flight.
    for (Sprite*& bullet : bulletSprites) {
        bullet = addSprite(this, bulletFrame, Vec2(60.0f, -10.0f), 0);
    }
    fireSprite = addSprite(this, FrameLookup::frameAt(fires, index), Vec2(50.0f, -10.0f), 0);
    characterSprite = addSprite(this, FrameLookup::frameAt(frameNames, 0), Vec2(), 255);
    animateCharacter(frameNames);
}

void Player::animateCharacter(const PlistArray* frameNames) {
    engine::SpriteFrame* frames[FrameLookup::kMaxAnimationFrames];
    const int count = FrameLookup::frameList(frameNames, frames, FrameLookup::kMaxAnimationFrames);
    // Without frames the character keeps its still picture.
    if (count == 0) return;
    engine::Animation* animation = engine::Animation::create(
        std::vector<engine::SpriteFrame*>(frames, frames + count), 1.0f / 30.0f);
    characterSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void Player::readCharacter(const PlistDictionary& gameInfo, int index) {
    const PlistArray* roster = gameInfo.arrayForKey("GFO_Characters");
    const PlistDictionary* character = roster ? roster->dictionaryAtIndex(index) : nullptr;
    // An index without an entry leaves speed and the animation flags at their defaults.
    if (!character) return;
    animBouncing = character->flagForKey("CH_MainCharacter-AnimBouncing");
    animRotating = character->flagForKey("CH_MainCharacter-AnimRotating");
    speed = Vec2(character->floatForKey("CH_MainCharacter-XSpeed"),
                 character->floatForKey("CH_MainCharacter-YSpeed"));
    copyFixedText(descSpriteName, character->textForKey("CH_MainCharacter-DescSpriteName"),
                  character->objectForKey("CH_MainCharacter-DescSpriteName"));
}

void Player::loadGunSound(const PlistDictionary& soundsInfo) {
    copyFixedText(gunSoundPath, ConfigFile::soundPath(soundsInfo.textForKey("GUI_GunFire-sound")),
                  soundsInfo.objectForKey("GUI_GunFire-sound"));
    // Loaded ahead, so that the first shot need not wait for the file.
    engine::AudioEngine::shared().preloadEffect(gunSoundPath);
    gunSoundPlaying = false;
}

// Needs the sprites from initPlayer, since the box is measured from the character's picture.
void Player::initPhysics(b2World* world) {
    const engine::Size size = characterSprite->getContentSize();
    // A character whose picture is missing from the sheets has no size; Box2D divides by the
    // box's area to find its mass, so the box keeps a point each way.
    constexpr float kMinHalfExtent = 1.0f;
    b2PolygonShape box;
    box.SetAsBox(std::max(size.width / 2 * kSpriteBodyShare * kBodyShrink, kMinHalfExtent),
                 std::max(size.height / 2 * kSpriteBodyShare * kBodyShrink, kMinHalfExtent));
    b2FixtureDef solid;
    solid.density = kBodyDensity;
    solid.friction = kBodyFriction;
    solid.restitution = kBodyRestitution;
    const Vec2& origin = getPosition();
    body = createBody(world, b2Vec2(origin.x, origin.y), false, box, solid, this);

    b2CircleShape circle;
    circle.m_radius = kBulletRadius;
    // The bodies are filled in slot order beside the sprites; fire later moves both together, so
    // the pairs hold.
    for (b2Body*& bulletBody : bulletBodies) {
        bulletBody = createBody(world, b2Vec2(kParkedBullet.x, kParkedBullet.y), true, circle,
                                b2FixtureDef(), this);
    }
}

void Player::destroyPhysics(b2World* world) {
    // Taking the pointer by reference lets it be cleared too: a second call then does nothing, and
    // moveBody skips the slot.
    auto destroy = [world](b2Body*& owned) {
        if (!owned) return;
        world->DestroyBody(owned);
        owned = nullptr;
    };
    destroy(body);
    for (b2Body*& bulletBody : bulletBodies) destroy(bulletBody);
}

void Player::update(float dt) {
    elapsed += dt;
    const float t = elapsed;
    // The body lags one update: it goes where the sprite was put last time.
    moveBody(body, characterSprite->getPosition());
    characterSprite->setRotation(rotation);
    characterSprite->setPosition(position);
    if (animBouncing) {
        // Width follows the sine and height the cosine, a quarter turn apart, so the picture
        // wobbles between 1 and 1.05 instead of swelling evenly.
        characterSprite->setScaleX(1.0f +
                                   kBounceGrowth * (std::sin(kBounceRate * t) + 1.0f) / 2.0f);
        characterSprite->setScaleY(1.0f +
                                   kBounceGrowth * (std::cos(kBounceRate * t) + 1.0f) / 2.0f);
    }
    if (firing) {
        updateMuzzleFire();
        // A burst that begins at count 20 fires at once, is re-armed at the end of update 30 and
        // fires again at 31, then at 46, 61 and so on.
        if (!reloading) fire();
        // Re-arms on every 15th firing update, counted across all players and bursts.
        if (shotCounter++ % kReloadFrames == 0) reloading = false;
    } else {
        // Letting go loads the gun, so a new burst fires on its first update whatever the count.
        reloading = false;
        fireSprite->setOpacity(0);
        silenceGun();
    }
    updateBullets(dt);
}

// The flicker swings from -1 to 1 in about a quarter of a second. At -1 the flash is transparent
// and 45 points from the character, at 1 it is opaque and 55 points away.
void Player::updateMuzzleFire() {
    const float wave = kMuzzleFlickerRate * elapsed;
    const float flicker = std::sin(wave);
    fireSprite->setOpacity(static_cast<uint8_t>(255.0f * (flicker + 1.0f) / 2.0f));
    fireSprite->setScaleX(1.0f + kMuzzleFlashGrowth * (std::cos(wave) + 1.0f) / 2.0f);
    fireSprite->setScaleY(1.0f + kMuzzleFlashGrowth * (flicker + 1.0f) / 2.0f);
    const float reach = kMuzzleDistance + kMuzzleFlickerReach * flicker;
    fireSprite->setPosition(landscape ? position + Vec2(reach, 0.0f)
                                      : position + Vec2(0.0f, reach));
}

void Player::fire() {
    // Every shot restarts the looping gun sound.
    silenceGun();
    // silenceGun has to come first: it stops the sound by the old id, which the next line
    // overwrites, and a loop whose id is lost could not be stopped.
    gunSoundPlaying = true;
    gunSoundId = engine::AudioEngine::shared().playEffect(gunSoundPath, true);
    reloading = true;

    // The oldest bullet is reused, in flight or not.
    Sprite* oldestSprite = bulletSprites[kBulletCount - 1];
    b2Body* oldestBody = bulletBodies[kBulletCount - 1];
    // Slot 0 holds the newest bullet and the last slot the oldest. With three slots, A B C becomes
    // C A B. Sprite, body and velocity shift together, or bulletSlotOf would lead to another
    // bullet's sprite.
    for (int slot = kBulletCount - 1; slot > 0; --slot) {
        bulletVelocities[slot] = bulletVelocities[slot - 1];
        bulletSprites[slot] = bulletSprites[slot - 1];
        bulletBodies[slot] = bulletBodies[slot - 1];
    }
    bulletSprites[0] = oldestSprite;
    bulletBodies[0] = oldestBody;
    bulletVelocities[0] = landscape ? Vec2(kBulletSpeed, 0.0f) : Vec2(0.0f, kBulletSpeed);
    // The body is not placed here; updateBullets runs later in the same update and brings it to
    // the muzzle before the bullet moves on.
    bulletSprites[0]->setPosition(landscape ? position + Vec2(kMuzzleDistance, 0.0f)
                                            : position + Vec2(0.0f, kMuzzleDistance));
}

// The flag makes repeated calls harmless, as update makes one on each update without firing.
void Player::silenceGun() {
    if (!gunSoundPlaying) return;
    gunSoundPlaying = false;
    engine::AudioEngine::shared().stopEffect(gunSoundId);
}

void Player::updateBullets(float dt) {
    for (int slot = 0; slot < kBulletCount; ++slot) {
        Sprite* bullet = bulletSprites[slot];
        // Bodies follow their sprites one update late, like the character's.
        moveBody(bulletBodies[slot], bullet->getPosition());
        // The body is moved before this test on purpose: a bullet parked since the last update has
        // no velocity, and its body must still follow it out of play.
        if (!inFlight(slot)) continue;
        bullet->setOpacity(255);
        bullet->setPosition(bullet->getPosition() + bulletVelocities[slot] * dt);
        if (isBeyondField(*bullet)) parkBullet(slot);
    }
}

// Portrait bullets are retired once they are wholly above the visible area.
bool Player::isBeyondField(const Sprite& bullet) const {
    const engine::Size visible = engine::Director::shared().visibleSize();
    if (landscape) {
        const float beyondRightEdge = visible.width + bullet.getContentSize().width / 2;
        // On a screen 480 wide a bullet 20 wide would be out of sight at 490 but flies on to 600;
        // on one 800 wide it is retired past 810.
        return bullet.getPosition().x > std::max(kLandscapeRetireX, beyondRightEdge);
    }
    return bullet.getPosition().y > visible.height + bullet.getContentSize().height / 2;
}

void Player::parkBullet(int slot) {
    // Zero velocity is what frees the slot. The body stays where it was until the next
    // updateBullets.
    bulletVelocities[slot] = Vec2();
    bulletSprites[slot]->setOpacity(0);
    bulletSprites[slot]->setPosition(kParkedBullet);
}

int Player::bulletSlotOf(const b2Body* bulletBody) const {
    // Without physics every slot's body is null, which must not match a null argument.
    if (!bulletBody) return -1;
    const auto found = std::find(std::begin(bulletBodies), std::end(bulletBodies), bulletBody);
    return found == std::end(bulletBodies) ? -1
                                           : static_cast<int>(found - std::begin(bulletBodies));
}

// Velocities are either 600 points a second or zero, so the threshold only has to lie between the
// two.
bool Player::inFlight(int slot) const { return bulletVelocities[slot].length() > 0.1f; }

// Moves no body, which suits a Box2D contact callback, where the world is locked. Bodies that are
// not this player's bullets are ignored.
void Player::removeBullet(b2Body* bulletBody) {
    const int slot = bulletSlotOf(bulletBody);
    if (slot >= 0) parkBullet(slot);
}

// False as soon as the bullet is removed, although its body still lies at the place of the hit
// until the next update; a second contact can thus be told from the first.
bool Player::isBulletInFlight(const b2Body* bulletBody) const {
    const int slot = bulletSlotOf(bulletBody);
    return slot >= 0 && inFlight(slot);
}

// Only notes the target: the sprite goes there in the next update and the body in the one after.
void Player::setPosition(Vec2 point) { position = point; }

// Advances by one for each update in which some player is firing and stands still otherwise.
unsigned Player::shotClock() { return shotCounter; }
