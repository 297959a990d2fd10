#include "hosts/desktop/bot/FieldSnapshot.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Coin.h"
#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/actors/StaticSpriteBody.h"
#include "Classes/config/TrajectoryKind.h"
#include "Classes/field/GameFieldScene.h"
#include "engine/platform/Director.h"

namespace brinefall {

namespace {

using engine::Vec2;

// The character's body is smaller than the other actors'.
constexpr float kCharacterBodyShare = kSpriteBodyShare * Player::kBodyShrink;
// The character bounces up to 5 % larger.
constexpr float kBounceAllowance = 1.05f;
constexpr float kDegreesToRadians = 0.017453292f;
// A tentacle stretches until its tip is this share of the width from the left edge.
constexpr float kTentacleReach = 0.025f;
// Seconds of attack timer before a boss's attack is due in which the bot already keeps clear
// of the lanes that attack covers.
constexpr float kAttackForesight = 0.9f;

Vec2 halfOfPicture(const engine::Sprite& sprite, float share) {
    const engine::Size size = sprite.getContentSize();
    return Vec2(size.width / 2 * std::fabs(sprite.getScaleX()) * share,
                size.height / 2 * std::fabs(sprite.getScaleY()) * share);
}

// The box as it may stand over the next second: a spinning box can take any angle, a still
// one keeps its present one.
Vec2 boundsOfTurnedBox(Vec2 half, float degrees, bool spins) {
    if (spins) {
        const float radius = std::hypot(half.x, half.y);
        return Vec2(radius, radius);
    }
    const float c = std::fabs(std::cos(degrees * kDegreesToRadians));
    const float s = std::fabs(std::sin(degrees * kDegreesToRadians));
    return Vec2(c * half.x + s * half.y, s * half.x + c * half.y);
}

Vec2 velocityOf(Vec2 direction, float speed, float speedFactor) {
    return direction * -(speed * speedFactor);
}

// A living dip from the top or the bottom climbs back out once it has come Enemy::kDipDepth of
// its picture's height into the screen.
void foreseeDipTurn(const Enemy& enemy, float screenHeight, SeenBox& box) {
    const bool fromTop = enemy.trajectory == TrajectoryKind::kDipFromTop;
    if (!fromTop && enemy.trajectory != TrajectoryKind::kDipFromBottom) return;
    const float depth = Enemy::kDipDepth * enemy.sprite->getContentSize().height;
    const float turnY = fromTop ? screenHeight - depth : depth;
    const float toGo = fromTop ? box.centre.y - turnY : turnY - box.centre.y;
    const float approach = fromTop ? -box.velocity.y : box.velocity.y;
    if (toGo <= 0.0f || approach <= 0.0f) return;
    box.turnAfter = toGo / approach;
    const float climb = Enemy::kDipSpeed * enemy.speed * enemy.speedFactor;
    box.velocityAfterTurn = Vec2(0.0f, fromTop ? climb : -climb);
}

void addEnemy(const Enemy& enemy, engine::Size screen, FieldSnapshot& snapshot) {
    if (enemy.dead || !enemy.body || !enemy.sprite) return;
    if (enemy.grabber && enemy.grabbedPlayer) snapshot.grabbed = true;
    const engine::Sprite& sprite = *enemy.sprite;
    SeenThreat threat;
    threat.box.centre = sprite.getPosition();
    threat.box.half = boundsOfTurnedBox(halfOfPicture(sprite, kSpriteBodyShare),
                                        sprite.getRotation(), enemy.spinning != 0.0f);
    threat.box.velocity = velocityOf(enemy.direction, enemy.speed, enemy.speedFactor);
    foreseeDipTurn(enemy, screen.height, threat.box);
    if (enemy.grabber && enemy.growing) {
        // Seen as already stretched out to where it will stop.
        const float right = threat.box.centre.x + threat.box.half.x;
        const float left = kTentacleReach * screen.width;
        threat.box.centre.x = (left + right) / 2;
        threat.box.half.x = (right - left) / 2;
    }
    threat.health = enemy.health;
    // An empty tentacle soaks bullets up; only a held one can be shot off.
    threat.shootable =
        enemy.health < Enemy::kInvulnerableHealth && (!enemy.grabber || enemy.grabbedPlayer);
    threat.boss = enemy.isBoss;
    snapshot.threats.push_back(threat);
}

engine::Size pictureOf(const EnemyPrefab& prefab) {
    return prefab.numFrames > 0 && prefab.frames[0] ? prefab.frames[0]->originalSize()
                                                    : engine::Size();
}

// A lane across the screen, left of `right`, that an attack is about to fill.
void addLane(float right, float y, float halfHeight, FieldSnapshot& snapshot) {
    if (right <= 0.0f) return;
    SeenThreat lane;
    lane.box.centre = Vec2(right / 2, y);
    lane.box.half = Vec2(right / 2, halfHeight);
    lane.health = Enemy::kInvulnerableHealth;
    lane.foreseen = true;
    snapshot.threats.push_back(lane);
}

// The two attacks that appear at full length without flying in: Neptune's beam and the
// Kraken's tentacle. The bot keeps out of their lanes while they are due.
void foreseeAttacks(const BossEnemy& boss, const PrefabTables& prefabs, FieldSnapshot& snapshot) {
    if (boss.dead || !boss.sprite || prefabs.projectileKindCount < kProjectileTypeCount) return;
    const Vec2 at = boss.sprite->getPosition();
    const engine::Size bossPicture = boss.sprite->getContentSize();
    if (boss.bossType == BossEnemy::Neptune &&
        boss.attackTimer > BossEnemy::kAttackInterval - kAttackForesight) {
        const engine::Size beam = pictureOf(prefabs.projectileKinds[NeptuneShot - 1]);
        addLane(at.x - 0.4f * bossPicture.width, at.y + 0.19f * bossPicture.height,
                beam.height / 2 * kSpriteBodyShare, snapshot);
    }
    if (boss.bossType == BossEnemy::Kraken &&
        boss.secondaryTimer > BossEnemy::kAttackInterval - kAttackForesight) {
        const engine::Size tentacle = pictureOf(prefabs.projectileKinds[KrakenShot - 1]);
        addLane(at.x - 100.0f + tentacle.width / 2, at.y, tentacle.height / 2 * kSpriteBodyShare,
                snapshot);
    }
}

}  // namespace

Vec2 SeenBox::centreAfter(float seconds) const {
    if (seconds <= turnAfter) return centre + velocity * seconds;
    return centre + velocity * turnAfter + velocityAfterTurn * (seconds - turnAfter);
}

FieldSnapshot takeSnapshot(const GameFieldScene& field) {
    FieldSnapshot snapshot;
    snapshot.screen = engine::Director::shared().visibleSize();
    const Player& player = *field.getPlayer();
    snapshot.character = player.position;
    snapshot.bodyTrail[0] = snapshot.bodyTrail[1] = player.position;
    if (player.body) {
        const b2Vec2 body = player.body->GetPosition();
        snapshot.bodyTrail[0] = Vec2(body.x, body.y);
    }
    if (player.characterSprite) {
        snapshot.bodyTrail[1] = player.characterSprite->getPosition();
        const Vec2 half = halfOfPicture(*player.characterSprite, kCharacterBodyShare);
        snapshot.characterHalf = half * kBounceAllowance;
    }
    snapshot.home = field.getHomePosition();
    snapshot.steerOffset = field.getSteerOffset();
    snapshot.steeringSpeed = player.speed;

    const engine::Size screen = snapshot.screen;
    field.getEnemyRing().forEach([&](const Enemy* enemy) { addEnemy(*enemy, screen, snapshot); });
    field.getBossRing().forEach([&](const BossEnemy* boss) {
        addEnemy(*boss, screen, snapshot);
        foreseeAttacks(*boss, field.getPrefabs(), snapshot);
    });
    field.getCoinRing().forEach([&](const Coin* coin) {
        if (!coin->body || !coin->sprite) return;
        SeenCoin seen;
        seen.box.centre = coin->getPosition();
        seen.box.half = halfOfPicture(*coin->sprite, kSpriteBodyShare);
        seen.box.velocity = velocityOf(coin->direction, coin->speed, coin->speedFactor);
        seen.reward = coin->reward;
        snapshot.coins.push_back(seen);
    });
    return snapshot;
}

}  // namespace brinefall
