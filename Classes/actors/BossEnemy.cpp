/*
 * Runs four kinds of boss on top of Enemy. initBoss() stores the kind and adds a health bar, and
 * doBossUpdate() then picks one behaviour per frame from bossType. The behaviours share
 * attackTimer through attackDue(), send their shots to the game field through fire(), and steer by
 * setting direction without moving the boss themselves. damage() keeps the bar in step with the
 * health that is left.
 */
#include "Classes/actors/BossEnemy.h"

#include "Classes/field/GameFieldScene.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kHealthBarFrame = "health_bar.png";
constexpr float kHealthBarTopGap = 10.0f;
// The Ship's main shot flies straight left at twice its speed.
const EnemyTrajectory kMainShotTrajectory{11};
// Of a hundred draws, the Kraken attacks on this one or any above it.
constexpr int kKrakenAttackDraw = 34;
constexpr float kKrakenShotReach = 100.0f;
constexpr int kTidalWaveShots = 5;
// Attacks come faster as the pace grows: this share of the speed factor on top.
constexpr double kAttackPaceShare = 0.5;
// Where each boss stops coming in, as a share of the screen's width.
constexpr float kShipStopLine = 0.8f;
constexpr float kSerpentStopLine = 0.9f;
constexpr float kNeptuneStopLine = 0.8f;
constexpr float kKrakenStopLine = 0.9f;
// The Ship turns back above 90 % and below 10 % of the height, at this upward or downward part.
constexpr float kShipTurnHigh = 0.9f;
constexpr float kShipTurnLow = 0.1f;
constexpr float kShipClimb = 0.9f;
// Where the shots leave the picture, as shares of its size from its centre.
constexpr Vec2 kSerpentMouth(0.45f, 0.2f);
constexpr Vec2 kNeptuneHand(0.4f, 0.19f);

Size visibleSize() { return engine::Director::shared().visibleSize(); }

}  // namespace

BossEnemy* BossEnemy::create(const BossPrefab& prefab, GameFieldScene* gameField,
                             const Vec2* position, const Vec2* destination) {
    BossEnemy* boss = new BossEnemy();
    return engine::autoreleasedIfInitialised(
        boss, boss->initBoss(prefab, gameField, position, destination));
}

bool BossEnemy::initBoss(const BossPrefab& prefab, GameFieldScene* spawningField,
                         const Vec2* startPosition, const Vec2* destination) {
    if (!init(prefab, spawningField, startPosition, destination, nullptr, nullptr, false, true)) {
        return false;
    }
    bossType = prefab.bossType;
    ENGINE_ASSERT(bossType);
    // Zero is left to the assertion above. Other values outside the range are only logged, and
    // such a boss is still created.
    if (bossType < Ship || bossType > Kraken) {
        engine::log(
            "GameInfo.plist: GFO_Bosses OB_BossType %d is no boss kind (1 to 4); this "
            "boss neither stops nor attacks",
            bossType);
    }
    mainAttackPercent = prefab.mainAttackPercent;
    attackTimer = 0.0f;
    secondaryTimer = 0.0f;
    // The fraction is dropped, so a health of 0.5 gives 0, a case damage() has to treat
    // separately.
    maxHealth = static_cast<int>(health);
    // damage() uses the bar without a null test, so it must exist before the boss can be hit.
    createHealthBar();
    return true;
}

void BossEnemy::createHealthBar() {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kHealthBarFrame);
    healthBar = engine::ProgressTimer::create(picture);
    healthBar->setType(engine::ProgressTimer::Type::Bar);
    healthBar->setPercentage(100.0f);
    // With the midpoint at x = 0 and change along x only, the bar shrinks towards its left end.
    healthBar->setMidpoint(Vec2(0.0f, 0.0f));
    healthBar->setBarChangeRate(Vec2(1.0f, 0.0f));
    Size screen = visibleSize();
    float pictureHeight = picture->getContentSize().height;
    // The position is that of the bar's centre: on a screen 320 high, a picture 20 high sits at
    // 320 - 10 - 10 = 300.
    healthBar->setPosition(
        Vec2(screen.width / 2, screen.height - pictureHeight / 2 - kHealthBarTopGap));
    addChild(healthBar);
}

bool BossEnemy::damage(float amount) {
    // The base takes the hit first, so the share below is of the remaining health: 50 left of 200
    // shows 25 percent.
    bool killed = Enemy::damage(amount);
    // A boss of less than one hit point has no whole health to show a share of.
    float percentage = maxHealth > 0 ? health * 100.0f / static_cast<float>(maxHealth)
                                     : (health > 0.0f ? 100.0f : 0.0f);
    healthBar->setPercentage(percentage);
    return killed;
}

void BossEnemy::doBossUpdate(float dt, Vec2 position) {
    // A dead boss heads left and returns before the switch, so it fires nothing more.
    if (dead) {
        direction = Vec2(-1.0f, 0.0f);
        return;
    }
    switch (bossType) {
        case Ship:
            doShipUpdate(dt, position);
            break;
        case Serpent:
            doSerpentUpdate(dt, position);
            break;
        case Neptune:
            doNeptuneUpdate(dt, position);
            break;
        case Kraken:
            doKrakenUpdate(dt, position);
            break;
        default:
            break;
    }
}

// Time runs faster with speedFactor: at 0 a frame adds plain dt, at 1 it adds one and a half times
// dt. Each call moves the timer on, so it belongs once in a frame.
bool BossEnemy::attackDue(float dt) {
    attackTimer = static_cast<float>(
        attackTimer +
        static_cast<double>(dt) * (static_cast<double>(speedFactor) * kAttackPaceShare + 1.0));
    if (attackTimer < kAttackInterval) return false;
    // Starting again from zero drops any overshoot, so a long frame gives one attack and not
    // several.
    attackTimer = 0.0f;
    return true;
}

void BossEnemy::doShipUpdate(float dt, Vec2 position) {
    if (attackDue(dt)) {
        // With mainAttackPercent at 30, draws of 0 to 30 fire the main shot and draws of 31 to 99
        // the ordinary one.
        if (mainAttackPercent < randomChoice(100)) {
            fire(ShipShot, position);
        } else {
            fire(ShipMainShot, position, nullptr, &kMainShotTrajectory);
        }
    }
    Size screen = visibleSize();
    if (position.y > kShipTurnHigh * screen.height) {
        direction.y = kShipClimb;
    } else if (position.y < kShipTurnLow * screen.height) {
        direction.y = -kShipClimb;
    }
    // Only the x part is cleared, so the Ship can go on moving up and down, while the other bosses
    // stop altogether.
    if (position.x < kShipStopLine * screen.width) direction.x = 0.0f;
}

void BossEnemy::doSerpentUpdate(float dt, Vec2 position) {
    if (attackDue(dt)) {
        Size picture = pictureSize();
        // For a boss at (500, 300) with a picture of 200 by 100, the shot starts at (410, 320).
        Vec2 muzzle(position.x - kSerpentMouth.x * picture.width,
                    position.y + kSerpentMouth.y * picture.height);
        if (randomChoice(2) == 0) {
            fire(SerpentShot, muzzle);
        } else {
            // For a height of 320 the bands are 0 to 128, 128 to 192 and 192 to 320.
            double h = visibleSize().height;
            // One into each of the lower, middle and upper bands of the screen.
            const Vec2 lower(100.0f, static_cast<float>(randomUnit() * 0.4 * h));
            const Vec2 middle(0.0f, static_cast<float>((randomUnit() * 0.2 + 0.4) * h));
            const Vec2 upper(100.0f, static_cast<float>((randomUnit() * 0.4 + 0.6) * h));
            for (const Vec2* destination : {&lower, &middle, &upper}) {
                fire(SerpentSpread, muzzle, destination);
            }
        }
    }
    stopOnceLeftOf(kSerpentStopLine * visibleSize().width, position);
}

void BossEnemy::doNeptuneUpdate(float dt, Vec2 position) {
    if (attackDue(dt)) {
        Size picture = pictureSize();
        float left = position.x - picture.width / 2;
        switch (randomChoice(3)) {
            case 0:
                // Standing shots move right by the screen's width less their half width.
                fire(NeptuneShot,
                     Vec2(position.x - kNeptuneHand.x * picture.width - visibleSize().width,
                          position.y + kNeptuneHand.y * picture.height));
                break;
            case 1:
                // The pair starts at the picture's left edge, one shot level with its bottom and
                // one with its top.
                fire(NeptuneTwinShot, Vec2(left, position.y - picture.height / 2));
                fire(NeptuneTwinShot, Vec2(left, position.y + picture.height / 2));
                break;
            default:
                tidalWave();
                break;
        }
    }
    stopOnceLeftOf(kNeptuneStopLine * visibleSize().width, position);
}

void BossEnemy::tidalWave() {
    float x = getCurrentPos().x;
    float h = visibleSize().height;
    for (int i = 0; i < kTidalWaveShots; ++i) {
        // The shots stand at odd tenths of the height: 32, 96, 160, 224 and 288 on a screen 320
        // high. The divisor is twice kTidalWaveShots, so the two must change together.
        fire(TidalWave, Vec2(x, h * static_cast<float>(2 * i + 1) / 10.0f));
    }
}

void BossEnemy::doKrakenUpdate(float dt, Vec2 position) {
    // Draws of 34 to 99 attack. attackDue() has already reset its timer by then, so a failed draw
    // costs the Kraken a whole interval.
    if (attackDue(dt) && randomChoice(100) >= kKrakenAttackDraw) {
        fire(KrakenVolleyA, Vec2::ZERO, nullptr, nullptr, this);
        fire(KrakenVolleyB, Vec2::ZERO, nullptr, nullptr, this);
    }
    // No 1.0 is added here, unlike in attackDue(), so this timer stands still at a speedFactor of
    // 0 and keeps pace with dt at 2.
    secondaryTimer = static_cast<float>(secondaryTimer + static_cast<double>(dt) *
                                                             static_cast<double>(speedFactor) *
                                                             kAttackPaceShare);
    // The timer is reset only when the draw succeeds. After a failed one the next frame draws
    // again, so this shot is put off by frames and not by an interval.
    if (secondaryTimer > kAttackInterval && randomChoice(100) >= kKrakenAttackDraw) {
        secondaryTimer = 0.0f;
        fire(KrakenShot, Vec2(position.x - kKrakenShotReach, position.y), nullptr, nullptr, this);
    }
    stopOnceLeftOf(kKrakenStopLine * visibleSize().width, position);
}

// Clears both parts of direction, and does so again on each frame the boss spends left of the
// limit.
void BossEnemy::stopOnceLeftOf(float xLimit, Vec2 position) {
    if (position.x < xLimit) direction = Vec2::ZERO;
}

void BossEnemy::fire(ProjectileType type, Vec2 from, const Vec2* destination,
                     const EnemyTrajectory* trajectoryOverride, Enemy* parent) {
    // The field is used on the next line, so a boss that attacks must have been given one.
    ENGINE_ASSERT(gameField);
    gameField->addProjectile(type, from, destination, trajectoryOverride, nullptr, false, parent);
}

Size BossEnemy::pictureSize() const { return sprite->getContentSize(); }
