/*
 * Decides what happens when two physics fixtures begin to touch. BeginContact tries each rule with
 * the pair in both orders, because either fixture may come first; a rule whose first fixture is of
 * the wrong kind returns without effect. Bullets carry the player's node just as the character
 * does, and the body's bullet flag tells them apart. Results leave as damage, calls to the play
 * scene and emitted events.
 */
#include "Classes/field/ContactListener.h"

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Coin.h"
#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/core/Events.h"

namespace {

// Every fixture carries its actor node; the tag tells the kinds apart.
engine::Node* actorOf(b2Fixture* fixture) {
    return reinterpret_cast<engine::Node*>(fixture->GetUserData().pointer);
}

// Reads the tag without a null test: BeginContact lets no fixture without a node reach the rules.
template <typename Actor>
Actor* actorWithTag(b2Fixture* fixture) {
    engine::Node* node = actorOf(fixture);
    return node->getTag() == Actor::kTag ? static_cast<Actor*>(node) : nullptr;
}

bool isBullet(b2Fixture* fixture) { return fixture->GetBody()->IsBullet(); }

void reportKill(const Enemy& enemy) {
    GameFieldBaseScene* playScene = GameFieldBaseScene::shared();
    // Called before the event is built, so the event carries the kill count as it stands after
    // this call.
    if (playScene) playScene->handleKill();
    engine::emitEvent("kill", {engine::numberField("boss", enemy.isBoss ? 1 : 0),
                               engine::numberField("kills", playScene ? playScene->kills : 0)});
    if (enemy.isBoss && enemy.gameField) {
        engine::emitEvent("boss_dead",
                          {engine::numberField("kind", enemy.gameField->getNextBossKind())});
    }
}

void bulletHitsEnemy(Enemy& enemy, Player& owner, b2Body* bullet) {
    // Parked bullets wait below the field, where obstacles leave it; one retired earlier in
    // this step has already spent its hit.
    if (!owner.isBulletInFlight(bullet)) return;
    // A dead enemy lets bullets through.
    if (!enemy.dead) owner.removeBullet(bullet);
    // An empty grabber soaks bullets up; one holding the character can be shot off it.
    if (enemy.grabber && !enemy.grabbedPlayer) return;
    if (enemy.damage(1.0f)) reportKill(enemy);
}

void characterTouchesEnemy(Enemy& enemy, Player& character) {
    if (enemy.dead) return;
    // A grabber only records whom it holds: no hit is emitted and the run goes on.
    if (enemy.grabber) {
        enemy.grabbedPlayer = &character;
        return;
    }
    engine::emitEvent("character_hit", {engine::textField("by", enemy.kindName)});
    if (GameFieldBaseScene* playScene = GameFieldBaseScene::shared()) {
        playScene->gameOverCallBack(true);
    }
}

void applyEnemyRule(b2Fixture* enemyFixture, b2Fixture* other) {
    Enemy* enemy = actorWithTag<Enemy>(enemyFixture);
    Player* player = actorWithTag<Player>(other);
    if (!enemy || !player) return;
    if (isBullet(other)) {
        bulletHitsEnemy(*enemy, *player, other->GetBody());
    } else {
        characterTouchesEnemy(*enemy, *player);
    }
}

void applyCoinRule(b2Fixture* coinFixture, b2Fixture* other) {
    Coin* coin = actorWithTag<Coin>(coinFixture);
    if (!coin || isBullet(other)) return;
    if (GameFieldBaseScene* playScene = GameFieldBaseScene::shared()) playScene->coinPickup(coin);
}

}  // namespace

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (actorOf(a) && actorOf(b)) {
        applyEnemyRule(a, b);
        applyEnemyRule(b, a);
        applyCoinRule(a, b);
        applyCoinRule(b, a);
    }
    contact->SetEnabled(false);
}

// Box2D enables a touching contact again at each step, so disabling it in BeginContact alone would
// let the bodies push each other from the next step on.
void ContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    contact->SetEnabled(false);
}
