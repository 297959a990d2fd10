/*
 * Runs the playing field: it holds the physics world, the character and the rings of enemies,
 * coins and bosses, and turns touches and keys into steering and fire. Each update advances a
 * pending boss announcement, steps the physics, moves the character, spawns on timers and then
 * updates the actors. Contact rules run inside the physics step, so a collected coin is only
 * queued there and loses its body afterwards. isEnemySpawn and bossIncoming divide a run into
 * spawning, boss warning and boss fight. init leaves spawning off, and restart begins a run.
 */
#include "Classes/field/GameFieldScene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdlib>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Coin.h"
#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/config/GameController.h"
#include "Classes/field/ContactListener.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"

using engine::Vec2;

namespace {

constexpr int kVelocityIterations = 3;
constexpr int kPositionIterations = 3;
constexpr float kEnemySpawnInterval = 2.0f;
// After a spawn the timer starts again from a random head start of up to this share of the
// interval, so the next one comes sooner than a whole interval.
constexpr float kObstacleMaxHeadStart = 0.6f;
constexpr float kCoinMaxHeadStart = 0.5f;
constexpr float kTiltResponse = 0.2f;
constexpr float kTiltPerPoint = 3.0f;
constexpr float kLandscapeHomeX = 60.0f;
constexpr float kPortraitHomeY = 80.0f;

// How fast the pace grows while spawning, and how much of it is left when a boss arrives.
struct PaceRates {
    double growthPerSecond;
    float bossArrivalMultiplier;
};
constexpr PaceRates kTabletRates{0.1, 0.625};
// At 0.04 per second, 25 seconds of spawning raise the pace from 1.0 to 2.0, and a boss arrival
// halves it to 1.0 again.
constexpr PaceRates kPhoneRates{0.04, 0.5};

bool isTablet(engine::TargetPlatform platform) {
    switch (platform) {
        case engine::TargetPlatform::Android:
        case engine::TargetPlatform::Linux:
        case engine::TargetPlatform::Other:
            return false;
    }
    return false;
}

const PaceRates& paceRates() {
    return isTablet(engine::Application::targetPlatform()) ? kTabletRates : kPhoneRates;
}

float randomUnit() { return static_cast<float>(Enemy::randomUnit()); }

engine::Size visibleSize() { return engine::Director::shared().visibleSize(); }

Vec2 clampToVisible(Vec2 point) {
    const engine::Size visible = visibleSize();
    return Vec2(std::clamp(point.x, 0.0f, visible.width),
                std::clamp(point.y, 0.0f, visible.height));
}

// An evicted or cleared actor gives back its body before it leaves the field.
template <typename Actor>
auto retireIn(b2World* world) {
    // The ring still holds its own reference while this runs, so removeFromParent() cannot free
    // the actor too early.
    return [world](Actor* actor) {
        actor->destroyPhysics(world);
        actor->removeFromParent();
    };
}

// "obstacle 3 (gull.png)": the section, the index in it and the kind's picture.
std::string kindNameOf(const char* section, int index, const EnemyPrefab& kind) {
    return std::string(section) + " " + std::to_string(index) + " (" + kind.imageName + ")";
}

}  // namespace

engine::Scene* GameFieldScene::scene() { return sceneWithLayer<GameFieldScene>(); }

GameFieldScene* GameFieldScene::create() {
    GameFieldScene* field = new GameFieldScene();
    return engine::autoreleasedIfInitialised(field, field->init());
}

bool GameFieldScene::init() {
    bossesKilledCount = 0;
    std::fill(std::begin(bossesKilled), std::end(bossesKilled), false);
    // A headless run fixes the clock, so the same script gives the same run.
    srand48(static_cast<long>(engine::Clock::now()));
    if (!Layer::init()) return false;

    world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    contactListener = std::make_unique<ContactListener>();
    world->SetContactListener(contactListener.get());
    // The spawn timers stand still while this is false; restart() turns it on.
    isEnemySpawn = false;
    gameOver = false;

    // Has to come before loadCharacter(), which picks the home position from the landscape flag
    // read here.
    if (!readConfiguration()) return false;
    loadCharacter(GameController::sharedGameController()->selectedCharacter);
    // update(), setPause() and others use the character without a null test, so a field without
    // one must not start.
    if (!player) return false;

    enemySpawnInterval = kEnemySpawnInterval;
    speedFactor = 1.0f;
    pendingCoinCount = 0;
    bossIncoming = false;
    bossWarningTimer = 0.0f;
    bossWarningSprite = nullptr;
    setTouchEnabled(true);
    setKeyboardEnabled(true);
    scheduleUpdate();
    return true;
}

bool GameFieldScene::readConfiguration() {
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistDictionary* imagesInfo = ConfigFile::load(ConfigFile::kImagesInfo);
    // The loader has named the missing file; a field without its kinds cannot run.
    if (!gameInfo || !imagesInfo) return false;
    landscape = ConfigFile::isLandscape(*gameInfo);
    autoShooting = gameInfo->intForKey("QX_autoshooting") != 0;
    prefabs.load(*gameInfo, *imagesInfo, landscape);
    return true;
}

// init() can fail before the world or the character exists, so each is tested before use.
GameFieldScene::~GameFieldScene() {
    // Actors and the character give their bodies back while the world still exists; the
    // character's fixtures point at it, so they must not outlive it either.
    if (world) {
        clearRings();
        destroyPendingCoinBodies();
        if (player) player->destroyPhysics(world.get());
    }
    // Done by hand so that the world goes first, while the contact listener it points to still
    // exists.
    world.reset();
}

void GameFieldScene::loadCharacter(int index) {
    const engine::Size visible = visibleSize();
    // On a visible area of 480 by 320, landscape gives (60, 160); on 320 by 480, portrait gives
    // (160, 80).
    homePosition = landscape ? Vec2(kLandscapeHomeX, visible.height / 2)
                             : Vec2(visible.width / 2, kPortraitHomeY);
    if (player) {
        // The body goes while the character is still alive, because removeChild() may drop the
        // last reference to it.
        player->destroyPhysics(world.get());
        removeChild(player);
        player = nullptr;
    }
    player = Player::createPlayer(index);
    if (!player) return;
    player->setPosition(Vec2());
    player->initPhysics(world.get());
    player->landscape = landscape;
    addChild(player);
    steerOffset = player->getPosition();
}

void GameFieldScene::setPause(bool pause) {
    paused = pause;
    // update() returns at once while paused, so nothing later would end a looping gun sound.
    if (pause) player->silenceGun();
}

Vec2 GameFieldScene::getCharPosition() const { return player->position; }

void GameFieldScene::draw(engine::RenderContext&) {}

void GameFieldScene::update(float dt) {
    if (gameOver || paused) return;
    if (bossIncoming) advanceBossAnnouncement(dt);
    if (autoShooting) player->firing = true;
    world->Step(dt, kVelocityIterations, kPositionIterations);
    // Box2D locks the world during Step(), when contacts may queue coins, so their bodies can be
    // destroyed only now.
    destroyPendingCoinBodies();
    player->update(dt);
    steerByKeys(dt);
    // The pace grows only while obstacles spawn and stays level during a boss warning and fight.
    if (isEnemySpawn) {
        speedFactor = static_cast<float>(speedFactor + dt * paceRates().growthPerSecond);
    }
    // Follows steerByKeys(), so a held key already moves the character in this frame.
    steerCharacter();
    if (player->animRotating) player->rotation = tilt * kTiltResponse;
    if (isEnemySpawn) spawnOnTimers(dt);
    // Needs no test of isEnemySpawn: with spawning off the timer does not advance, and the restart
    // below leaves it under the interval.
    if (enemySpawnInterval <= enemySpawnTimer) {
        addEnemy();
        // A random 0.5 with the interval of 2 seconds restarts the timer at 0.6, so the next
        // obstacle comes after 1.4 seconds.
        enemySpawnTimer = randomUnit() * enemySpawnInterval * kObstacleMaxHeadStart;
    }
    updateActors(dt);
}

// One timer drives two stages: past kBossWarningDelay the warning picture appears, past
// kBossArrivalDelay the boss replaces it. The sprite pointer doubles as the mark that the picture
// is already shown, so it is created once per announcement.
void GameFieldScene::advanceBossAnnouncement(float dt) {
    bossWarningTimer += dt;
    if (bossWarningTimer > kBossWarningDelay && !bossWarningSprite) showBossWarning();
    if (bossWarningTimer > kBossArrivalDelay) {
        actuallyAddBoss();
        bossIncoming = false;
        bossWarningTimer = 0.0f;
    }
}

void GameFieldScene::showBossWarning() {
    bossWarningSprite =
        engine::Sprite::createWithSpriteFrameName(prefabs.bossKinds[nextBossKind].textImageName);
    const engine::Size visible = visibleSize();
    bossWarningSprite->setPosition(Vec2(visible.width / 2, visible.height / 2));
    addChild(bossWarningSprite, kBossWarningDepth);
}

void GameFieldScene::removeBossWarning() {
    if (!bossWarningSprite) return;
    removeChild(bossWarningSprite);
    // Must be null again, or the next announcement would take its picture as already shown.
    bossWarningSprite = nullptr;
}

void GameFieldScene::destroyPendingCoinBodies() {
    for (int i = 0; i < pendingCoinCount; ++i) {
        Coin* coin = pendingCoins[i];
        coin->destroyPhysics(world.get());
        coinRing.forget(coin);
        // Gives back the reference pickupCoin() took. It comes last because, once the ring has let
        // go, this may be what keeps the coin alive.
        coin->release();
        pendingCoins[i] = nullptr;
    }
    pendingCoinCount = 0;
}

// A fifth of the way from where the character is to its home plus the scaled steering
// offset, kept inside the visible area.
void GameFieldScene::steerCharacter() {
    const Vec2 fromHome = player->position - homePosition;
    const Vec2 wanted(steerOffset.x * player->speed.x, steerOffset.y * player->speed.y);
    // With a step of a fifth and no steering offset, a character 50 points from home is 40 away
    // after one frame and 32 after two, so it slows down as it gets closer.
    const Vec2 next = fromHome * (1.0f - kSteeringStep) + wanted * kSteeringStep;
    player->position = clampToVisible(homePosition + next);
}

// Advances the obstacle timer, which update() then tests, and gives each coin kind a timer of its
// own, so several kinds can appear in the same frame.
void GameFieldScene::spawnOnTimers(float dt) {
    enemySpawnTimer += dt;
    for (int kind = 0; kind < prefabs.coinKindCount; ++kind) {
        coinTimers[kind] += dt;
        const float interval = prefabs.coinKinds[kind].comingRatio;
        // comingRatio serves as the interval in seconds. A kind with zero or less never appears,
        // where without the first test it would appear in every frame.
        if (interval > 0.0f && interval <= coinTimers[kind]) {
            addCoin(kind);
            // With an interval of 10 seconds the head start is at most 5, so the next coin of this
            // kind comes 5 to 10 seconds later.
            coinTimers[kind] = randomUnit() * interval * kCoinMaxHeadStart;
        }
    }
}

void GameFieldScene::updateActors(float dt) {
    // The pace is handed over before update(), so each actor moves at this frame's value.
    auto step = [this, dt](auto* actor) {
        actor->speedFactor = speedFactor;
        actor->update(dt);
    };
    enemyRing.forEach(step);
    coinRing.forEach(step);
    bossRing.forEach(step);
}

void GameFieldScene::addCoin(int kind) {
    if (prefabs.coinKindCount == 0) return;
    // placed() passes a null through, so the ring stores nothing when no coin could be created.
    coinRing.add(retireIn<Coin>(world.get()),
                 [&] { return placed(Coin::create(prefabs.coinKinds[kind])); });
}

void GameFieldScene::addEnemy() {
    if (prefabs.obstacleKindCount == 0) return;
    enemyRing.add(retireIn<Enemy>(world.get()), [&] {
        const int kind = Enemy::randomChoice(prefabs.obstacleKindCount);
        Enemy* enemy = Enemy::create(prefabs.obstacleKinds[kind], nullptr, nullptr, nullptr,
                                     nullptr, nullptr, false);
        if (!enemy) return enemy;
        enemy->kindName = kindNameOf("obstacle", kind, prefabs.obstacleKinds[kind]);
        engine::emitEvent("obstacle_spawned", {engine::textField("kind", enemy->kindName),
                                               engine::numberField("speed", enemy->speed)});
        return placed(enemy);
    });
}

void GameFieldScene::addProjectile(ProjectileType type, Vec2 position, const Vec2* destination,
                                   const EnemyTrajectory* trajectory, const float* rotation,
                                   bool randomSpeed, Enemy* parent) {
    // The table load has already reported a section too short for the bosses' shots.
    const int kind = static_cast<int>(type) - 1;
    // TidalWave has the value 4 and so uses table entry 3. A type beyond the loaded kinds fires
    // nothing.
    if (kind < 0 || kind >= prefabs.projectileKindCount) return;
    enemyRing.add(retireIn<Enemy>(world.get()), [&] {
        // The start point is this call's own parameter, so its address is valid only until
        // addProjectile() returns.
        Enemy* projectile = Enemy::create(prefabs.projectileKinds[kind], this, &position,
                                          destination, trajectory, rotation, randomSpeed);
        if (!projectile) return projectile;
        projectile->kindName = kindNameOf("projectile", kind, prefabs.projectileKinds[kind]);
        projectile->setParentEnemy(parent);
        // A boss's own shots draw behind every other actor, the boss included.
        return placed(projectile, parent ? kChildProjectileDepth : 0);
    });
}

// A new actor gets its body and joins the field; the ring stores it.
template <typename Actor>
Actor* GameFieldScene::placed(Actor* actor, int depth) {
    if (!actor) return nullptr;
    actor->initPhysics(world.get());
    addChild(actor, depth);
    return actor;
}

void GameFieldScene::addBoss() {
    // Spawning is off from the announcement until handleBossDead(), so a request during a warning
    // or a fight is ignored.
    if (!isEnemySpawn) return;
    announceBoss(Enemy::randomChoice(prefabs.boss_type_n));
}

// Moves the run from spawning to the warning stage. A kind outside the table answers false and
// changes nothing. Unlike addBoss(), this does not look at isEnemySpawn, so a call during a
// warning starts the warning time over.
bool GameFieldScene::announceBoss(int kind) {
    if (kind < 0 || kind >= prefabs.boss_type_n) return false;
    isEnemySpawn = false;
    bossIncoming = true;
    bossWarningTimer = 0.0f;
    // Must stay unchanged through the fight, because handleBossDead() marks this kind as beaten.
    nextBossKind = kind;
    return true;
}

void GameFieldScene::actuallyAddBoss() {
    removeBossWarning();
    // The cut applies to whatever pace was reached, so the result can drop below the starting 1.0:
    // with a multiplier of 0.5, a pace of 1.8 becomes 0.9.
    speedFactor *= paceRates().bossArrivalMultiplier;
    BossEnemy* boss = bossRing.add(retireIn<BossEnemy>(world.get()), [&] {
        return placed(BossEnemy::create(prefabs.bossKinds[nextBossKind], this, nullptr, nullptr));
    });
    if (!boss) return;
    boss->kindName = kindNameOf("boss", nextBossKind, prefabs.bossKinds[nextBossKind]);
    engine::emitEvent("boss_arrived", {engine::numberField("kind", nextBossKind)});
}

// Ends the fight and lets spawning go on from the pace that was cut when the boss arrived. Beating
// the same kind twice raises the count twice but sets a single flag.
void GameFieldScene::handleBossDead() {
    isEnemySpawn = true;
    bossesKilled[nextBossKind] = true;
    bossesKilledCount += 1;
}

void GameFieldScene::pickupCoin(Coin* coin) {
    const bool alreadyPending =
        std::find(pendingCoins.begin(), pendingCoins.begin() + pendingCoinCount, coin) !=
        pendingCoins.begin() + pendingCoinCount;
    // The coin may be reported more than once before the queue is emptied. Queuing it once keeps
    // the retain below matched by the single release in destroyPendingCoinBodies().
    if (alreadyPending || !coinRing.holds(coin)) return;
    // The ring's reference keeps the coin alive through this removal, until retain() adds one for
    // the queue.
    coin->removeFromParent();
    coin->retain();
    pendingCoins[pendingCoinCount++] = coin;
}

void GameFieldScene::setGameOver(bool over) {
    const engine::PlistDictionary* soundsInfo = ConfigFile::load(ConfigFile::kSoundsInfo);
    player->firing = false;
    // No update will stop a looping gun sound from now on.
    player->silenceGun();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopBackgroundMusic();
    if (soundsInfo) {
        audio.playBackgroundMusic(
            ConfigFile::soundPath(soundsInfo->textForKey("GUI_GameOver-sound")), false);
    }
    gameOver = over;
}

void GameFieldScene::restart() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopBackgroundMusic();
    if (const engine::PlistDictionary* soundsInfo = ConfigFile::load(ConfigFile::kSoundsInfo)) {
        audio.playBackgroundMusic(
            ConfigFile::soundPath(soundsInfo->textForKey("GUI_GameField-music")), true);
    }
    bossesKilledCount = 0;
    std::fill(std::begin(bossesKilled), std::end(bossesKilled), false);
    gameOver = false;
    isEnemySpawn = true;
    bossIncoming = false;
    bossWarningTimer = 0.0f;
    speedFactor = 1.0f;
    // From the origin, with the steering offset set to zero below, the character glides to its
    // home position over the next frames.
    player->setPosition(Vec2());
    clearRings();
    steerOffset = Vec2();
    dragAnchor = Vec2();
    tilt = 0.0f;
    // A finger still down loses its role here and neither steers nor fires until it lands again.
    fireTouch.reset();
    steerTouch.reset();
    touchFiring = false;
    // Also works out the firing state anew, so touchFiring has to be cleared before this.
    releaseKeys();
    removeBossWarning();
}

void GameFieldScene::clearRings() {
    enemyRing.clear(retireIn<Enemy>(world.get()));
    bossRing.clear(retireIn<BossEnemy>(world.get()));
    coinRing.clear(retireIn<Coin>(world.get()));
}

bool GameFieldScene::inFireZone(const Vec2& point) const {
    // With automatic shooting there is no fire zone, and the whole screen steers.
    return !autoShooting && static_cast<double>(point.x) > kFireZoneStart * visibleSize().width;
}

// Only the first touch of a set is looked at.
void GameFieldScene::touchesBegan(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    const engine::Touch& touch = *touches.front();
    const Vec2 point = touch.location();
    if (inFireZone(point)) {
        touchFiring = true;
        // The first finger keeps the role: when a second one lands in the zone and lifts again,
        // releaseRoles() does not stop the fire.
        if (!fireTouch) fireTouch = touch.id();
        updateFiring();
    } else {
        // Chosen so that landing a finger does not move the target. A touch at (200, 100) with an
        // offset of (30, 10) anchors at (170, 90), and dragging on to (220, 100) gives an offset
        // of (50, 10).
        dragAnchor = point - steerOffset;
        if (!steerTouch) steerTouch = touch.id();
    }
}

void GameFieldScene::touchesMoved(const engine::TouchSet& touches) {
    for (const engine::Touch* touch : touches) {
        if (fireTouch == touch->id()) {
            // Sliding out of the zone stops the fire but keeps the finger's role, so sliding back
            // resumes it. A steering finger that enters the zone goes on steering, because roles
            // are matched by touch id.
            touchFiring = inFireZone(touch->location());
            updateFiring();
        } else if (steerTouch == touch->id()) {
            moveSteeringTouch(*touch);
        }
    }
}

// The target follows the finger's movement since it landed, never its position, and stays
// inside the visible area.
void GameFieldScene::moveSteeringTouch(const engine::Touch& touch) {
    const Vec2 point = touch.location();
    // A finger moving up 10 points gives a tilt of -30, which update() turns into a rotation of -6
    // when the character rotates.
    tilt = (touch.previousLocation().y - point.y) * kTiltPerPoint;
    // The target place is clamped, not the offset: with a home x of 60, the offset can go down to
    // -60 and no further.
    steerOffset = clampToVisible(homePosition + (point - dragAnchor)) - homePosition;
}

void GameFieldScene::touchesEnded(const engine::TouchSet& touches) { releaseRoles(touches); }

void GameFieldScene::touchesCancelled(const engine::TouchSet& touches) { releaseRoles(touches); }

// Steering offset and tilt stay: the character rests where it was steered.
void GameFieldScene::releaseRoles(const engine::TouchSet& touches) {
    for (const engine::Touch* touch : touches) {
        if (fireTouch == touch->id()) {
            touchFiring = false;
            fireTouch.reset();
            updateFiring();
        } else if (steerTouch == touch->id()) {
            steerTouch.reset();
        }
    }
}

namespace {
Vec2 directionOf(engine::Key key) {
    switch (key) {
        case engine::Key::Up:
            return Vec2(0, 1);
        case engine::Key::Down:
            return Vec2(0, -1);
        case engine::Key::Left:
            return Vec2(-1, 0);
        case engine::Key::Right:
            return Vec2(1, 0);
        default:
            return Vec2();
    }
}

bool isPauseKey(engine::Key key) { return key == engine::Key::Pause || key == engine::Key::Back; }

bool isFireKey(engine::Key key) { return key == engine::Key::Accept || key == engine::Key::Fire; }

// Each direction key gets the bit numbered by its enum value; other keys give 0, so setting or
// clearing them in heldDirections changes nothing.
unsigned directionBit(engine::Key key) {
    return directionOf(key) == Vec2() ? 0u : 1u << static_cast<unsigned>(key);
}
}  // namespace

bool GameFieldScene::keyPressed(engine::Key key) {
    if (gameOver) return false;
    // Tested before the paused check below, because the same key also ends a pause.
    if (isPauseKey(key)) {
        // Pausing is the play scene's, with its overlay; a field on its own has none.
        GameFieldBaseScene* play = GameFieldBaseScene::shared();
        if (!play || play->getField() != this) return false;
        if (paused) {
            play->removePauseMenu();
        } else {
            play->pauseMenuAction(nullptr);
        }
        return true;
    }
    if (paused) return false;
    if (isFireKey(key)) {
        fireKeyHeld = true;
        updateFiring();
    } else {
        heldDirections |= directionBit(key);
    }
    return true;
}

// Works during a pause and after the run has ended too; otherwise a key let go then would still
// count as held when play goes on.
bool GameFieldScene::keyReleased(engine::Key key) {
    if (isFireKey(key) && fireKeyHeld) {
        fireKeyHeld = false;
        updateFiring();
    }
    heldDirections &= ~directionBit(key);
    return false;
}

void GameFieldScene::focusLost() {
    // A key let go while the focus is elsewhere may not be reported here, so all keys count as
    // released now.
    releaseKeys();
    GameFieldBaseScene* play = GameFieldBaseScene::shared();
    // A run that is already paused or over gets no second pause menu.
    if (!gameOver && !paused && play && play->getField() == this) play->pauseMenuAction(nullptr);
}

void GameFieldScene::releaseKeys() {
    heldDirections = 0;
    fireKeyHeld = false;
    // Fire from a touch or from automatic shooting goes on, because only the key's share was
    // cleared.
    updateFiring();
}

// One rule over every way of firing, applied whenever one of them changes, so letting go of
// one never stops or starts the gun behind another's back.
void GameFieldScene::updateFiring() {
    if (player) player->firing = fireKeyHeld || touchFiring || autoShooting;
}

// Opposite keys held together cancel out.
void GameFieldScene::steerByKeys(float dt) {
    Vec2 direction;
    for (engine::Key key :
         {engine::Key::Up, engine::Key::Down, engine::Key::Left, engine::Key::Right})
        if (heldDirections & directionBit(key)) direction = direction + directionOf(key);
    // Up and Right together give (1, 1), which is not scaled down, so the target moves about 1.41
    // times as fast diagonally. With no direction left, steerBy() is skipped and offset and tilt
    // keep their last values.
    if (direction != Vec2()) steerBy(direction * (kKeySteeringSpeed * dt));
}

void GameFieldScene::steerBy(Vec2 delta) {
    // The sign matches moveSteeringTouch(): moving up gives a negative tilt for keys as for a
    // finger.
    tilt = -delta.y * kTiltPerPoint;
    steerOffset = clampToVisible(homePosition + steerOffset + delta) - homePosition;
}
