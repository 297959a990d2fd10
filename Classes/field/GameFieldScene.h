#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Classes/config/PrefabTables.h"
#include "Classes/config/ProjectileType.h"
#include "Classes/field/ActorRing.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class b2World;
class b2ContactListener;
class BossEnemy;
class Coin;
class Enemy;
class Player;
struct EnemyTrajectory;

// The play field of one run: the physics world, the configured object kinds, the character,
// the actors on the field and the state of spawning, bosses, pause and game over. The play
// scene creates one per run and stacks it over the background.
class GameFieldScene : public engine::Layer {
public:
    static constexpr float kSteeringStep = 0.2f;
    // How fast a held direction key moves the steering target, in points per second.
    static constexpr float kKeySteeringSpeed = 240.0f;
    // The fire zone starts at this share of the width and reaches the right edge.
    static constexpr double kFireZoneStart = 0.6;
    static constexpr float kBossWarningDelay = 3.0f;
    static constexpr float kBossArrivalDelay = 7.5f;
    static constexpr int kBossWarningDepth = 100;
    static constexpr int kChildProjectileDepth = -100;

    static engine::Scene* scene();
    static GameFieldScene* create();
    bool init() override;
    ~GameFieldScene() override;

    void loadCharacter(int index);
    // Reads the configured kinds anew (changed content, the run going on): what spawns from
    // now on is made from them; the actors on the field stay as they are.
    void reloadKinds() { readConfiguration(); }
    bool getIsEnemySpawn() const { return isEnemySpawn; }
    void setEnemySpawn(bool spawn) { isEnemySpawn = spawn; }
    // The field stops stepping the character while paused, so its gun falls silent here.
    void setPause(bool pause);
    const bool* getBossesKilled() const { return bossesKilled; }  // four flags
    int getBossesKilledCount() const { return bossesKilledCount; }
    engine::Vec2 getCharPosition() const;
    float getSpeedFactor() const { return speedFactor; }  // the play scene copies it
    Player* getPlayer() const { return player; }
    b2World* getWorld() const { return world.get(); }

    void update(float dt) override;
    void addCoin(int kind);
    void addEnemy();
    void addBoss();
    // Starts the announcement of boss `kind` at once, as reaching a boss distance does with a
    // drawn kind (practice). False, changing nothing, for a kind the field does not have.
    bool announceBoss(int kind);
    void actuallyAddBoss();
    void addProjectile(ProjectileType type, engine::Vec2 position,
                       const engine::Vec2* destination = nullptr,
                       const EnemyTrajectory* trajectory = nullptr, const float* rotation = nullptr,
                       bool randomSpeed = false, Enemy* parent = nullptr);
    void handleBossDead();
    // Takes a collected coin off the field at once; its body goes after the physics step.
    void pickupCoin(Coin* coin);
    void setGameOver(bool over);
    void restart();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;
    // A phone cancels touches on system gestures; a role left held would fire or steer forever.
    void touchesCancelled(const engine::TouchSet& touches) override;
    // Keys steer and fire as touches do, and pause or resume the run through the play scene.
    // Once the run is over no key is taken, and while it is paused only pausing keys are.
    bool keyPressed(engine::Key key) override;
    bool keyReleased(engine::Key key) override;
    // A run in progress pauses, as with the pause button; held keys are let go.
    void focusLost() override;
    // Moves the steering target by `delta` points, as a finger moving that far would.
    void steerBy(engine::Vec2 delta);

    // The field draws nothing of its own; its children draw as usual.
    void draw(engine::RenderContext& context) override;

    // Read access for tests and tools that watch a run.
    const ActorRing<Coin>& getCoinRing() const { return coinRing; }
    const ActorRing<Enemy>& getEnemyRing() const { return enemyRing; }
    const ActorRing<BossEnemy>& getBossRing() const { return bossRing; }
    const PrefabTables& getPrefabs() const { return prefabs; }
    engine::Vec2 getHomePosition() const { return homePosition; }
    engine::Vec2 getSteerOffset() const { return steerOffset; }
    float getTilt() const { return tilt; }
    bool isLandscape() const { return landscape; }
    bool isGameOver() const { return gameOver; }
    bool isPaused() const { return paused; }
    bool isBossIncoming() const { return bossIncoming; }
    float getBossWarningTimer() const { return bossWarningTimer; }
    engine::Sprite* getBossWarningSprite() const { return bossWarningSprite; }
    int getNextBossKind() const { return nextBossKind; }
    float getEnemySpawnTimer() const { return enemySpawnTimer; }
    float getCoinTimer(int kind) const { return coinTimers[kind]; }

protected:
    GameFieldScene() = default;

private:
    bool readConfiguration();
    void advanceBossAnnouncement(float dt);
    void showBossWarning();
    void removeBossWarning();
    void destroyPendingCoinBodies();
    void steerCharacter();
    void spawnOnTimers(float dt);
    void updateActors(float dt);
    void clearRings();
    template <typename Actor>
    Actor* placed(Actor* actor, int depth = 0);
    bool inFireZone(const engine::Vec2& point) const;
    void moveSteeringTouch(const engine::Touch& touch);
    void releaseRoles(const engine::TouchSet& touches);
    void steerByKeys(float dt);
    void releaseKeys();
    void updateFiring();

    // Deleted by the destructor once the actors and the character have given back their bodies.
    std::unique_ptr<b2World> world;
    std::unique_ptr<b2ContactListener> contactListener;
    bool landscape = false;
    ActorRing<Coin> coinRing;
    float coinTimers[PrefabTables::kCapacity] = {};
    // Coins collected in this physics step; retained until their bodies are destroyed.
    std::array<Coin*, ActorRing<Coin>::kSlots> pendingCoins{};
    int pendingCoinCount = 0;
    ActorRing<Enemy> enemyRing;
    float enemySpawnTimer = 0.0f;
    float enemySpawnInterval = 0.0f;
    ActorRing<BossEnemy> bossRing;
    PrefabTables prefabs;
    Player* player = nullptr;  // held as a child
    engine::Vec2 steerOffset;
    engine::Vec2 homePosition;
    engine::Vec2 dragAnchor;
    float tilt = 0.0f;
    bool autoShooting = false;
    std::optional<int> fireTouch;
    std::optional<int> steerTouch;
    unsigned heldDirections = 0;  // a bit for each direction key held
    bool fireKeyHeld = false;
    // The touches ask for fire: one began in the fire zone, and the fire touch has not since
    // slid out of it or lifted.
    bool touchFiring = false;
    bool isEnemySpawn = false;
    bool gameOver = false;
    bool paused = false;
    bool bossIncoming = false;
    float bossWarningTimer = 0.0f;
    engine::Sprite* bossWarningSprite = nullptr;  // held as a child
    int nextBossKind = 0;
    bool bossesKilled[4] = {};
    int bossesKilledCount = 0;
    float speedFactor = 0.0f;
};
