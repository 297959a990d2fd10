/*
 * Builds the state that the play scene and contact tests start from, and reads back what they did.
 * PlayTest installs an event sink that turns each engine event into one line, pushes a run onto
 * the director, and offers lookups over the recorded lines and the menu buttons. ContactTest adds
 * hand-placed actors, whose sprites and physics bodies it positions directly because stepWorld
 * advances only the physics world. Actors it holds must be given back before the run is torn down.
 */
#include "tests/game/test_play_scene_support.h"

#include <box2d/box2d.h>

#include <cstdlib>

#include "Classes/screens/PauseMenuScene.h"
#include "engine/core/Events.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/support/EventLines.h"

namespace {

// An event without fields has no space; find then returns npos and substr keeps the whole line.
std::string nameOf(const std::string& event) { return event.substr(0, event.find(' ')); }

// The menu among a node's children.
engine::Menu* menuIn(const engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu;
    }
    return nullptr;
}

std::vector<engine::MenuItem*> itemsOf(const engine::Menu* menu) {
    std::vector<engine::MenuItem*> items;
    // A null menu gives an empty list, so the result of menuIn can be passed on unchecked.
    if (!menu) return items;
    for (engine::Node* child : menu->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) items.push_back(item);
    }
    return items;
}

}  // namespace

void PlayTest::SetUp() {
    MenuTest::SetUp();
    // The tutorial state is shared by all play scenes, so progress from an earlier test would
    // otherwise shorten it here.
    GameFieldBaseScene::tutorial() = {};
    engine::setEventSink(
        [this](const std::string& event, const std::vector<engine::EventField>& fields) {
            events.push_back(eventLine(event, fields));
            // A host call goes into both lists: events keeps its place among the others, hostCalls
            // holds it in its own form.
            if (event == "host_call") hostCalls.push_back(hostCallLine(fields));
        });
}

void PlayTest::TearDown() {
    play = nullptr;
    MenuTest::TearDown();
}

GameFieldBaseScene* PlayTest::startRun(long seed) {
    engine::Director& director = engine::Director::shared();
    // The plain screen is pushed only onto an empty director, so a test that popped one run can
    // start another over the same screen.
    if (director.sceneCount() == 0) director.runWithScene(engine::Scene::create());
    director.pushScene(GameFieldBaseScene::scene());
    play = GameFieldBaseScene::shared();
    // Seeding comes after the scene is built, so random draws made while building it do not shift
    // the sequence a test sees.
    srand48(seed);
    return play;
}

std::vector<std::string> PlayTest::eventsNamed(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& event : events) {
        if (nameOf(event) == name) found.push_back(event);
    }
    return found;
}

std::vector<std::string> PlayTest::eventSequence(const std::vector<std::string>& names) const {
    std::vector<std::string> found;
    for (const std::string& event : events) {
        const std::string name = nameOf(event);
        for (const std::string& wanted : names) {
            if (name == wanted) found.push_back(name);
        }
    }
    return found;
}

std::vector<engine::MenuItem*> PlayTest::pauseOverlayButtons() const {
    engine::Node* overlay = play->getChildByTag(GameFieldBaseScene::kPauseMenuTag);
    if (!overlay || overlay->getChildren().empty()) return {};
    return itemsOf(menuIn(overlay->getChildren().front()));
}

// Needs a run and at least one item in its pause menu, since front on an empty list is undefined.
engine::MenuItem* PlayTest::pauseButton() const { return itemsOf(play->pauseMenu).front(); }

void ContactTest::SetUp() {
    PlayTest::SetUp();
    startRun();
    step();
}

void ContactTest::TearDown() {
    for (engine::Ref* actor : held) {
        // The bodies belong to the field's world, which is reached through play. This must come
        // before PlayTest::TearDown, which clears play, and before the release that may end the
        // enemy.
        if (auto* enemy = dynamic_cast<Enemy*>(actor)) enemy->destroyPhysics(field()->getWorld());
        actor->release();
    }
    held.clear();
    PlayTest::TearDown();
}

Enemy* ContactTest::placeEnemy(const engine::Vec2& at, float health, bool withBody) {
    // A copy, so the health and body flag set here do not reach the field's own list of kinds.
    EnemyPrefab kind = field()->getPrefabs().obstacleKinds[0];
    kind.health = health;
    kind.destroyCharacter = withBody;
    Enemy* enemy = Enemy::create(kind, field(), nullptr, nullptr, nullptr, nullptr, false);
    enemy->retain();
    held.push_back(enemy);
    enemy->sprite->setPosition(at);
    enemy->initPhysics(field()->getWorld());
    return enemy;
}

Coin* ContactTest::placeCoin(const engine::Vec2& at) {
    field()->addCoin(0);
    Coin* coin = field()->getCoinRing()[0];
    coin->setPosition(at);
    // The body is moved along with the coin, because stepping the world alone does not carry a
    // sprite's position over to its body. Points are used as world units without scaling.
    coin->body->SetTransform(b2Vec2(at.x, at.y), 0.0f);
    return coin;
}

b2Body* ContactTest::fireBulletAt(const engine::Vec2& at) {
    Player* player = character();
    // A bullet counts as flying when its velocity and opacity are both non-zero, the two things
    // bulletInFlight reads.
    player->bulletVelocities[0] = engine::Vec2(600.0f, 0.0f);
    player->bulletSprites[0]->setOpacity(255);
    player->bulletSprites[0]->setPosition(at);
    player->bulletBodies[0]->SetTransform(b2Vec2(at.x, at.y), 0.0f);
    return player->bulletBodies[0];
}

bool ContactTest::bulletInFlight() const {
    const Player* player = character();
    return player->bulletVelocities[0].x != 0.0f && player->bulletSprites[0]->getOpacity() != 0;
}

void ContactTest::moveCharacterTo(const engine::Vec2& at) {
    character()->body->SetTransform(b2Vec2(at.x, at.y), 0.0f);
}

void ContactTest::stepWorld() { field()->getWorld()->Step(1.0f / 60.0f, 3, 3); }
