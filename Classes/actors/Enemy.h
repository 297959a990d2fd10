#pragma once

#include <string>

#include "Classes/config/EnemyPrefab.h"
#include "Classes/config/EnemyTrajectory.h"
#include "engine/actions/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class b2Body;
class b2World;
class GameFieldScene;
class Player;

// Every opponent the field steps: obstacles, boss projectiles and the bosses' base. The node
// stays at the field's origin; the actor's place, rotation and scale are its main sprite's.
// An additive copy of the sprite on top flashes when a hit does not kill.
class Enemy : public engine::Node {
public:
    static constexpr int kTag = 20;
    // Health at or above this only falls to a single hit at least as strong.
    static constexpr float kInvulnerableHealth = 100000.0f;
    // A dip climbs back out once it has come this share of its picture's height into the
    // screen; kDipSpeed is the up or down part of its direction, coming in and climbing out.
    static constexpr float kDipDepth = 0.45f;
    static constexpr float kDipSpeed = 0.8f;

    // Every pointer argument is optional. Autoreleased like every engine create().
    static Enemy* create(const EnemyPrefab& prefab, GameFieldScene* gameField,
                         const engine::Vec2* position, const engine::Vec2* destination,
                         const EnemyTrajectory* trajectory, const float* rotation,
                         bool randomSpeed);
    // The node's own init stays callable beside this one.
    using engine::Node::init;
    bool init(const EnemyPrefab& prefab, GameFieldScene* spawningField,
              const engine::Vec2* startPosition, const engine::Vec2* destination,
              const EnemyTrajectory* trajectoryOverride, const float* rotation, bool randomSpeed,
              bool boss);
    ~Enemy() override;

    // A static box over 70 % of the main sprite; nothing when the prefab has no body.
    void initPhysics(b2World* physicsWorld);
    // Called every frame for trajectory kinds 6 and 20; bosses steer and fire here.
    virtual void doBossUpdate(float dt, engine::Vec2 position);
    virtual void destroyPhysics(b2World* physicsWorld);
    // True when this hit killed the actor.
    virtual bool damage(float amount);
    void update(float dt) override;
    void setParentEnemy(Enemy* parent);
    // The main sprite's position; once the sprite is gone, where it last was.
    engine::Vec2 getCurrentPos() const;

    static float generateConstantSpeed(const EnemyPrefab& prefab);
    static float generateRandomSpeed(const EnemyPrefab& prefab);
    // A vector of length `magnitude` that flies the actor straight at `destination`; `angle`,
    // when given, receives the matching sprite rotation in degrees. At the destination
    // itself the answer is (0, 0) with angle 0.
    engine::Vec2 calcVelocityToDest(engine::Vec2 destination, float magnitude,
                                    float* angle = nullptr) const;

    // Uniform in [0, 1), and a choice among n, from the generator the field seeds.
    static double randomUnit();
    static int randomChoice(int n);

    float hitFlash = 0.0f;
    int trajectory = 0;
    float rotationSpeed = 0.0f;
    float speed = 0.0f;
    float spinning = 0.0f;
    bool destroyCharacter = false;
    float age = 0.0f;
    float homingTimer = 0.0f;
    bool isBoss = false;
    bool growing = false;
    b2World* world = nullptr;
    engine::Sprite* sprite = nullptr;       // held as a child; null once removed
    engine::Sprite* flashSprite = nullptr;  // held as a child; null once killed
    b2Body* body = nullptr;
    engine::Vec2 direction;
    engine::Animation* deathAnimation = nullptr;  // retained
    GameFieldScene* gameField = nullptr;          // the field owns the actor: not retained
    float lifeSeconds = 0.0f;
    Enemy* parentEnemy = nullptr;  // retained, so a projectile never outlives what it asks
    bool dead = false;
    float speedFactor = 0.0f;
    float health = 0.0f;
    bool grabber = false;
    Player* grabbedPlayer = nullptr;
    // The configured kind ("obstacle 3 (gull.png)"), set by the field that spawns it, so that
    // a hit on the character can say what hit it.
    std::string kindName;

protected:
    Enemy() = default;

private:
    void createSprites(const EnemyPrefab& prefab);
    void placeOnTrajectory(bool landscape, const engine::Vec2* startPosition);
    void placeLandscape(const engine::Vec2* startPosition);
    void placeDip(engine::Size screen);
    void placePortrait();
    // Answers whether the grabber grew this frame.
    bool applyTrajectoryRule(float dt, engine::Vec2 position);
    void updateHoming(float dt);
    void updateDip(engine::Vec2 position, float sign);
    bool updateGrabber(float dt, engine::Vec2 position);
    void sendOffScreen();
    void kill();

    engine::Vec2 lastPosition;
};
