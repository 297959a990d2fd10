/*
 * Carries an opponent from its prefab to its death: init builds two matching sprites and picks
 * speed and placement by trajectory number, then update moves the main sprite, applies that
 * trajectory's rule and copies the result to the flash sprite. Directions are subtracted from the
 * position, so a positive x flies left and a positive y flies down. The physics body is placed
 * before the sprite moves and so trails it by one update. damage leads to kill, after which the
 * sprite may be gone while the actor lives on. speedFactor starts at 0 and holds the actor still
 * until a caller sets it.
 */
#include "Classes/actors/Enemy.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Classes/actors/Player.h"
#include "Classes/actors/StaticSpriteBody.h"
#include "Classes/config/TrajectoryKind.h"
#include "Classes/field/GameFieldScene.h"
#include "engine/actions/Animate.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/Assert.h"
#include "engine/platform/Director.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kFrameDelay = 1.0f / 30.0f;
// A flash starts at 1, so it is gone after a third of a second.
constexpr float kHitFlashDecay = 3.0f;  // per second
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kEntryMargin = 80.0f;    // actors enter this far outside the screen
constexpr float kHomingInterval = 0.1f;  // seconds between re-aims
constexpr float kHomingSpeed = 0.5f;
constexpr float kDipTurnLine = 0.6f;      // dips bounce off this fraction of the width
constexpr float kGrabberReach = 0.025f;   // of the width: grabbers stop growing there
constexpr float kGrabberHoldGap = 20.0f;  // the held character sits this far beyond the tip
constexpr float kGrabberMinScale = 0.4f;
constexpr float kGrabberGrowthRate = 2.0f;      // of its scale per second, reaching out
constexpr float kGrabberShrinkRate = 1.25f;     // pulling back
constexpr float kGrabberDeadShrinkRate = 2.0f;  // pulling back, killed
// Together with kDipSpeed, 0.8, the longest incoming direction is (0.6, 0.8), which has length 1.
constexpr float kDipSpread = 0.6f;              // the widest sideways part of a dip's direction
constexpr float kDipRetreat = 1.8f;             // the same for a killed dip, flying back out
// Speeds: 50 points a second, and 50 more per unit of OB_BaseSpeed; a random speed takes
// between half and one and a half of the second part.
constexpr float kLeastSpeed = 50.0f;
// For a base speed of 2 the constant speed is 2 * 50 + 50 = 150, and a random one lies between 100
// and 200.
constexpr float kSpeedPerBaseSpeed = 50.0f;
constexpr double kRandomSpeedLeast = 0.5;
// A random unit plus 0.5 scales this, giving 30 to 90 degrees per second.
constexpr float kSpinSpeed = 60.0f;  // degrees per second at the middle of its random range
constexpr float kLeastRandomScale = 0.5f;
constexpr float kBossEntryHeight = 0.75f;  // of the screen, for the lower boss entry
constexpr float kPortraitStandX = 0.4f;    // of the width, where portrait standers stand

using namespace TrajectoryKind;

// Directions by kind (index 0 unused). Dips draw theirs at random.
const Vec2 kLandscapeDirections[kLandscapeLast + 1] = {
    {0, 0},          // no kind
    {1, 0},          // kind 1
    {0.9f, -0.35f},  // kind 2
    {0.9f, 0.35f},   // kind 3
    {0.2f, -0.8f},   // kind 4
    {0.2f, 0.8f},    // kind 5
    {0.9f, 0.35f},   // kind 6
    {0, 0},          // kind 7
    {0.5f, 0},       // kind 8
    {2, 0.5f},       // kind 9
    {2, 1},          // kind 10
    {2, 0},          // kind 11
    {2, -0.5f},      // kind 12
    {2, -1},         // kind 13
    {1, 0},          // kind 14
    {0.2f, -0.2f},   // kind 15
    {1, 0},          // kind 16
    {0, 0},          // kind 17, drawn at random
    {0, 0},          // kind 18, drawn at random
    {0, 0},          // kind 19
    {0.9f, 0.35f},   // kind 20
};
// Read these with the subtraction in update: kind 4 enters from below and (0, -1) carries it
// straight up, kind 5 enters from above and (0, 1) brings it straight down.
const Vec2 kPortraitDirections[kPortraitLast + 1] = {
    {0, 0},         // no kind
    {1, 0.35f},     // kind 1
    {0.9f, -0.4f},  // kind 2
    {0.9f, 0.4f},   // kind 3
    {0, -1},        // kind 4
    {0, 1},         // kind 5
    {1, 0.35f},     // kind 6
    {0, 0},         // kind 7
};

Size visibleSize() { return engine::Director::shared().visibleSize(); }

// 0.7 of the height is taken in double precision, as the layouts were tuned with it.
float seventyPercentOf(float length) { return static_cast<float>(0.7 * length); }

// Narrowing to float can round the largest values up to exactly 1, so use this for lengths and
// angles, not to pick an array index.
float randomFloat() { return static_cast<float>(Enemy::randomUnit()); }

// The entries shared by both orientations: in from the right edge or from below or above.
Vec2 edgeStart(int kind, Size screen) {
    float w = screen.width;
    float h = screen.height;
    switch (kind) {
        case 1:
            return {w + kEntryMargin, randomFloat() * h};
        // Kind 2 starts in the lower half and kind 3 in the upper one. The landscape table sends
        // the first upward and the second downward, so both cross the middle of the screen.
        case 2:
            return {w + kEntryMargin, randomFloat() * h / 2};
        case 3:
            return {w + kEntryMargin, randomFloat() * h / 2 + h / 2};
        case 4:
            return {randomFloat() * w, -kEntryMargin};
        default:
            return {randomFloat() * w, h + kEntryMargin};
    }
}

Sprite* spriteNamed(const char* name) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(name);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    return sprite;
}

// An animation of the first `count` frames; null when there are none.
engine::Animation* animationOf(engine::SpriteFrame* const* frames, int count) {
    // The clamp turns a negative count into 0 and keeps the range below from running past the
    // longest frame list.
    count = std::clamp(count, 0, FrameLookup::kMaxAnimationFrames);
    if (count == 0) return nullptr;
    return engine::Animation::create(std::vector<engine::SpriteFrame*>(frames, frames + count),
                                     kFrameDelay);
}

void animateForever(Sprite* sprite, const EnemyPrefab& prefab) {
    engine::Animation* animation = animationOf(prefab.frames, prefab.numFrames);
    if (!animation) return;
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

engine::Animation* createDeathAnimation(const EnemyPrefab& prefab) {
    engine::Animation* animation = animationOf(prefab.deathFrames, prefab.numDeathFrames);
    // create() returns an autoreleased object, but this one has to last until kill plays it. The
    // destructor gives the reference back.
    if (animation) animation->retain();
    return animation;
}

}  // namespace

Enemy* Enemy::create(const EnemyPrefab& prefab, GameFieldScene* gameField, const Vec2* position,
                     const Vec2* destination, const EnemyTrajectory* trajectory,
                     const float* rotation, bool randomSpeed) {
    Enemy* enemy = new Enemy();
    return engine::autoreleasedIfInitialised(
        enemy, enemy->init(prefab, gameField, position, destination, trajectory, rotation,
                           randomSpeed, false));
}

// The order matters: the sprites come first because the later steps write to them, the trajectory
// is chosen before placement uses it, and the placement precedes the aiming, which measures from
// the sprite's position.
bool Enemy::init(const EnemyPrefab& prefab, GameFieldScene* spawningField,
                 const Vec2* startPosition, const Vec2* destination,
                 const EnemyTrajectory* trajectoryOverride, const float* rotation, bool randomSpeed,
                 bool boss) {
    if (!Node::init()) return false;
    setTag(kTag);
    createSprites(prefab);

    if (rotation) {
        sprite->setRotation(*rotation);
    } else if (prefab.randomizeRotation) {
        sprite->setRotation(randomFloat() * 360.0f);
    }
    // update tests this as a flag; the rate itself is in rotationSpeed.
    spinning = prefab.animateRotation ? 1.0f : 0.0f;
    rotationSpeed = prefab.animateRotation ? (randomFloat() + 0.5f) * kSpinSpeed : 0.0f;

    trajectory = trajectoryOverride ? trajectoryOverride->trajectory : prefab.trajectory;
    speed = randomSpeed ? generateRandomSpeed(prefab) : generateConstantSpeed(prefab);
    destroyCharacter = prefab.destroyCharacter;
    health = prefab.health;
    lifeSeconds = prefab.lifeSeconds;

    placeOnTrajectory(prefab.landscape, startPosition);
    // A destination overrules both the direction from the table and a rotation set above.
    // Magnitude 1 makes the actor fly at its full speed.
    if (destination) {
        float angle = 0.0f;
        direction = calcVelocityToDest(*destination, 1.0f, &angle);
        sprite->setRotation(angle);
    }
    sprite->setScale(prefab.randomizeScale ? randomFloat() * kLeastRandomScale + kLeastRandomScale
                                           : 1.0f);

    gameField = spawningField;
    isBoss = boss;
    age = 0.0f;
    homingTimer = 0.0f;
    return true;
}

// These releases balance the retains in createDeathAnimation and setParentEnemy. The sprites are
// children and go with the node.
Enemy::~Enemy() {
    engine::safeRelease(deathAnimation);
    engine::safeRelease(parentEnemy);
}

void Enemy::createSprites(const EnemyPrefab& prefab) {
    sprite = spriteNamed(prefab.imageName);
    flashSprite = spriteNamed(prefab.imageName);
    flashSprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    animateForever(sprite, prefab);
    animateForever(flashSprite, prefab);
    deathAnimation = createDeathAnimation(prefab);
    addChild(sprite);
    addChild(flashSprite);
}

void Enemy::placeOnTrajectory(bool landscape, const Vec2* startPosition) {
    if (landscape) {
        placeLandscape(startPosition);
    } else {
        placePortrait();
    }
}

void Enemy::placeLandscape(const Vec2* startPosition) {
    // The trajectory indexes the table below, so a number outside it must stop here; the actor
    // then keeps a zero direction and stands where its sprite was created.
    if (trajectory < kFirst || trajectory > kLandscapeLast) return;
    Size screen = visibleSize();
    direction = kLandscapeDirections[trajectory];
    if (trajectory <= kLastEdge) {
        sprite->setPosition(edgeStart(trajectory, screen));
        return;
    }
    switch (trajectory) {
        case kBossEntry:
            sprite->setPosition(
                Vec2(screen.width + kEntryMargin, kBossEntryHeight * screen.height));
            return;
        case kBossEntryHigh:
            sprite->setPosition(Vec2(screen.width + kEntryMargin, seventyPercentOf(screen.height)));
            return;
        case kDipFromTop:
        case kDipFromBottom:
            placeDip(screen);
            return;
        case kGrabber:
            // The grabber still takes its start position below, hence break and not return.
            grabber = growing = true;
            break;
        default:
            break;
    }
    // The other kinds start where the spawner says; obstacles never use them.
    if (!startPosition) return;
    Vec2 start = *startPosition;
    // The given x is an offset from standing flush with the right edge. On a screen 480 wide, a
    // picture 100 wide with x = 0 gets its centre at 430 and spans 380 to 480.
    if (trajectory == kStanding) start.x += screen.width - sprite->getContentSize().width / 2;
    sprite->setPosition(start);
}

void Enemy::placeDip(Size screen) {
    bool fromTop = trajectory == kDipFromTop;
    float x = randomFloat() * screen.width * kDipTurnLine;
    sprite->setPosition(Vec2(x, fromTop ? screen.height + kEntryMargin : -kEntryMargin));
    // The sideways part runs from -0.6 to 0.6, so a dip may lean either way. A positive y brings
    // it down from the top, a negative one up from the bottom.
    direction = Vec2((2.0f * randomFloat() - 1.0f) * kDipSpread, fromTop ? kDipSpeed : -kDipSpeed);
}

// Takes no start position: in portrait the trajectory alone decides where the actor begins.
void Enemy::placePortrait() {
    if (trajectory < kFirst || trajectory > kPortraitLast) return;
    Size screen = visibleSize();
    direction = kPortraitDirections[trajectory];
    if (trajectory <= kLastEdge) {
        sprite->setPosition(edgeStart(trajectory, screen));
    } else if (trajectory == kBossEntry) {
        sprite->setPosition(Vec2(screen.width + kEntryMargin, seventyPercentOf(screen.height)));
    } else {
        sprite->setPosition(Vec2(kPortraitStandX * screen.width, seventyPercentOf(screen.height)));
    }
}

float Enemy::generateConstantSpeed(const EnemyPrefab& prefab) {
    return prefab.baseSpeed * kSpeedPerBaseSpeed + kLeastSpeed;
}

float Enemy::generateRandomSpeed(const EnemyPrefab& prefab) {
    return static_cast<float>(
        (randomUnit() + kRandomSpeedLeast) * kSpeedPerBaseSpeed * prefab.baseSpeed + kLeastSpeed);
}

// lrand48 yields 0 to 2^31 - 1, so dividing by 2^31 stays below 1.
double Enemy::randomUnit() { return static_cast<double>(lrand48()) / 2147483648.0; }

// Answers 0 to n - 1. n must be positive, since a remainder by zero is undefined.
int Enemy::randomChoice(int n) { return static_cast<int>(lrand48() % n); }

// Works on absolute distances and puts the signs back afterwards. From (400, 100) to (100, 500) dx
// is 300, dy 400 and the distance 500, so a is about 36.87 degrees and the unit vector (0.6,
// -0.8); subtracted in update, it moves the actor left and up.
Vec2 Enemy::calcVelocityToDest(Vec2 destination, float magnitude, float* angle) const {
    Vec2 from = getCurrentPos();
    double dx = std::fabs(from.x - destination.x);
    double dy = std::fabs(from.y - destination.y);
    double distance = std::sqrt(dy * dy + dx * dx);
    // Already there: the division below would be 0 by 0 and spread NaN into the position.
    if (distance == 0.0) {
        if (angle) *angle = 0.0f;
        return Vec2::ZERO;
    }
    double a = std::asin(dx / distance);
    double vx = std::sin(a) * magnitude;
    double vy = std::cos(a) * magnitude;
    if (from.x < destination.x) vx = -vx;
    if (from.y < destination.y) vy = -vy;
    // For the example above the rotation is 90 - 36.87 = 53.13 degrees. A target level with the
    // actor and to its left gives 90 - 90 = 0, the picture unturned.
    if (angle) {
        float degrees = static_cast<float>(a) * kRadiansToDegrees;
        bool right = from.x > destination.x;
        if (from.y > destination.y) {
            *angle = degrees + (right ? 270.0f : 180.0f);
        } else {
            *angle = right ? 90.0f - degrees : 180.0f - degrees;
        }
    }
    return Vec2(static_cast<float>(vx), static_cast<float>(vy));
}

void Enemy::initPhysics(b2World* physicsWorld) {
    // The sprite is null once an actor without a death animation is killed, and there is nothing
    // left to measure.
    if (!destroyCharacter || !sprite) return;
    body = createStaticSpriteBody(physicsWorld, *sprite, sprite->getPosition(), this);
    world = physicsWorld;
}

void Enemy::destroyPhysics(b2World* physicsWorld) {
    if (!body) return;
    physicsWorld->DestroyBody(body);
    body = nullptr;
}

void Enemy::doBossUpdate(float, Vec2) {}

void Enemy::update(float dt) {
    if (body && sprite) {
        // Box2D wants radians and turns the opposite way from the sprite, hence the conversion and
        // the minus sign.
        const Vec2& position = sprite->getPosition();
        body->SetTransform(b2Vec2(position.x, position.y),
                           -sprite->getRotation() * kDegreesToRadians);
    }
    bool grew = false;
    if (sprite) {
        sprite->setPosition(sprite->getPosition() - direction * (speed * dt * speedFactor));
        // A lifeSeconds of 0 means no limit. Age counts plain dt, not scaled by speedFactor, and
        // once it is over the limit the sprite is put off screen again on each update, so it
        // cannot drift back.
        if (lifeSeconds > 0.0f) {
            age += dt;
            if (age > lifeSeconds) sendOffScreen();
        }
        // The rule gets the position after this update's move. It must leave the sprite in place,
        // because the next line may still turn it.
        grew = applyTrajectoryRule(dt, sprite->getPosition());
        if (spinning != 0.0f) sprite->setRotation(sprite->getRotation() + rotationSpeed * dt);
    }
    // While the flash sprite exists the main one does too, since kill drops the flash first; that
    // is why sprite is used unchecked here.
    if (flashSprite) {
        // The decay can carry hitFlash slightly below 0 for one update, and a negative float must
        // not be converted to uint8_t.
        flashSprite->setOpacity(static_cast<uint8_t>(std::clamp(hitFlash * 255.0f, 0.0f, 255.0f)));
        flashSprite->setPosition(sprite->getPosition());
        flashSprite->setRotation(sprite->getRotation());
        flashSprite->setScaleX(sprite->getScaleX());
        flashSprite->setScaleY(sprite->getScaleY());
    }
    hitFlash = hitFlash > 0.0f ? hitFlash - kHitFlashDecay * dt : 0.0f;
    // A fixture does not follow the sprite's scale, so the body is rebuilt after growth. Shrinking
    // answers false, and the box then keeps its last grown size.
    if (grew && body && sprite && world) {
        b2World* physicsWorld = world;
        destroyPhysics(physicsWorld);
        initPhysics(physicsWorld);
    }
}

bool Enemy::applyTrajectoryRule(float dt, Vec2 position) {
    switch (trajectory) {
        case kBossEntry:
        case kBossEntryHigh:
            doBossUpdate(dt, position);
            return false;
        case kHoming:
            updateHoming(dt);
            return false;
        case kDipFromTop:
            updateDip(position, 1.0f);
            return false;
        case kDipFromBottom:
            updateDip(position, -1.0f);
            return false;
        case kGrabber:
            return updateGrabber(dt, position);
        default:
            // The orphan is aged past its limit, say to 5 for a life of 4 seconds, and the next
            // update sends it off screen. This needs a lifeSeconds above 0, because update skips
            // the age check otherwise.
            if (parentEnemy && parentEnemy->dead) age = lifeSeconds + 1.0f;
            return false;
    }
}

void Enemy::updateHoming(float dt) {
    if (dead) return;
    ENGINE_ASSERT(gameField);
    homingTimer += dt;
    if (homingTimer > kHomingInterval) {
        // Magnitude 0.5 halves the actor's speed while it homes. No angle is asked for, so the
        // picture keeps its rotation. A dead actor returns above and holds its last heading.
        direction = calcVelocityToDest(gameField->getCharPosition(), kHomingSpeed);
        homingTimer = 0.0f;
    }
}

// `sign` is 1 for a dip from the top, -1 for its mirror image from the bottom.
void Enemy::updateDip(Vec2 position, float sign) {
    Size screen = visibleSize();
    // The reflected x matters only while the dip comes in; both later phases set a purely vertical
    // direction.
    if (position.x >= kDipTurnLine * screen.width) direction.x = -direction.x;
    if (dead) {
        direction = Vec2(0.0f, -kDipRetreat * sign);
        return;
    }
    float depth = kDipDepth * sprite->getContentSize().height;
    // With a screen 320 high and a picture 100 high, a dip from the top turns when its centre
    // reaches 320 - 45 = 275. No flag is needed: nothing points it inward again, so it keeps
    // climbing out.
    bool turned = sign > 0 ? position.y <= screen.height - depth : position.y >= depth;
    if (turned) direction = Vec2(0.0f, -kDipSpeed * sign);
}

// Stretches the arm toward the left edge, then pulls it back, holding the right end still by
// shifting the centre by half of each change in width.
bool Enemy::updateGrabber(float dt, Vec2 position) {
    float y = position.y;
    if (parentEnemy) {
        if (parentEnemy->dead) {
            // Leaving the grabber kind ends this rule, so later updates do not stretch or place
            // the arm again.
            trajectory = kStanding;
            sendOffScreen();
            return false;
        }
        y = parentEnemy->getCurrentPos().y;
    }
    float width = sprite->getContentSize().width;
    float halfWidth = width * sprite->getScaleX() / 2;
    if (growing) {
        // Clearing the flag does not return, so the arm grows one last time in this update unless
        // it holds a character.
        if (position.x - halfWidth < kGrabberReach * visibleSize().width) growing = false;
        if (grabbedPlayer) {
            growing = false;
            return true;
        }
        // A picture 200 wide at scale 1 with dt 0.05 grows to scale 1.1. Its half width goes from
        // 100 to 110 and its centre moves 10 left, so the tip advances by 20.
        sprite->setScaleX(sprite->getScaleX() * (1.0f + kGrabberGrowthRate * dt));
        float grownHalf = width * sprite->getScaleX() / 2;
        sprite->setPosition(Vec2(position.x - (grownHalf - halfWidth), y));
        return true;
    }
    float shrinkRate = dead ? kGrabberDeadShrinkRate : kGrabberShrinkRate;
    // Shrinking is proportional as well: from scale 1 a living arm needs roughly 0.73 seconds to
    // reach the 0.4 at which it retires.
    sprite->setScaleX(sprite->getScaleX() * (1.0f - shrinkRate * dt));
    float shrunkHalf = width * sprite->getScaleX() / 2;
    float x = position.x - (shrunkHalf - halfWidth);
    sprite->setPosition(Vec2(x, y));
    // The character rides 20 points to the left of the shrinking tip. A dead grabber stops moving
    // it, which lets it go.
    if (grabbedPlayer && !dead)
        grabbedPlayer->setPosition(Vec2(x - (shrunkHalf + kGrabberHoldGap), y));
    if (sprite->getScaleX() < kGrabberMinScale) {
        trajectory = kStanding;
        sendOffScreen();
    }
    return false;
}

// Hides without removing: the sprite stays a child and keeps its position readable. Callers must
// have a sprite.
void Enemy::sendOffScreen() {
    Size screen = visibleSize();
    sprite->setPosition(Vec2(2.0f * screen.width, 2.0f * screen.height));
}

bool Enemy::damage(float amount) {
    // A further hit on a dead actor answers false, so one kill is reported once.
    if (dead) return false;
    // At health 100000 a hit of 10 is ignored, while one of 100000 leaves 0 and kills.
    if (health >= kInvulnerableHealth && amount < kInvulnerableHealth) return false;
    health -= amount;
    if (health > 0.0f) {
        hitFlash = 1.0f;
        return false;
    }
    kill();
    return true;
}

void Enemy::kill() {
    removeChild(flashSprite);
    flashSprite = nullptr;
    // Set before the field is told, so that handleBossDead already finds the boss dead, with its
    // sprite still present.
    dead = true;
    if (gameField && isBoss) gameField->handleBossDead();
    if (deathAnimation) {
        sprite->stopAllActions();
        sprite->runAction(engine::Animate::create(deathAnimation));
    } else {
        // Read before the removal, which may free the sprite; getCurrentPos answers with it from
        // then on. The body stays until destroyPhysics is called.
        lastPosition = sprite->getPosition();
        removeChild(sprite);
        sprite = nullptr;
    }
}

// Call it after init and before a kill can remove the sprite, which is used unchecked here.
void Enemy::setParentEnemy(Enemy* parent) {
    engine::assignRetained(parentEnemy, parent);
    sprite->setZOrder(1);
    if (flashSprite) flashSprite->setZOrder(1);
}

Vec2 Enemy::getCurrentPos() const { return sprite ? sprite->getPosition() : lastPosition; }
