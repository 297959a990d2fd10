#pragma once

#include <string>
#include <vector>

#include "Classes/actors/Coin.h"
#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/core/Geometry.h"
#include "tests/game/MenuTestSupport.h"

class b2Body;

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

// A run of the play scene on the shipped content, with every engine event recorded as
// "name key=value ...". The first-run tutorial starts afresh in every test.
class PlayTest : public MenuTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes a new play scene over a plain screen (the one a back button returns to) and
    // reseeds the generator; answers the play scene, which is also the current one.
    GameFieldBaseScene* startRun(long seed = 7);
    GameFieldScene* field() const { return play->getField(); }
    Player* character() const { return field()->getPlayer(); }

    // The recorded events named `name`, in order.
    std::vector<std::string> eventsNamed(const std::string& name) const;
    // The names of all recorded events that are among `names`, in order.
    std::vector<std::string> eventSequence(const std::vector<std::string>& names) const;

    // The buttons of the pause overlay (back, restart, continue); empty without one.
    std::vector<engine::MenuItem*> pauseOverlayButtons() const;
    engine::MenuItem* pauseButton() const;

    std::vector<std::string> events;
    GameFieldBaseScene* play = nullptr;
};

// Actors of the field placed by hand in its world, for the collision rules. The world is
// stepped on its own, so nothing moves but what a test moves.
class ContactTest : public PlayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An obstacle of the first shipped kind at `at`, with this health, held until the test
    // ends; `withBody` false makes it scenery.
    Enemy* placeEnemy(const engine::Vec2& at, float health, bool withBody = true);
    // A coin of the first shipped kind, spawned by the field and then moved to `at`.
    Coin* placeCoin(const engine::Vec2& at);
    // Puts bullet 0 in flight at `at`; answers its body.
    b2Body* fireBulletAt(const engine::Vec2& at);
    bool bulletInFlight() const;
    void moveCharacterTo(const engine::Vec2& at);
    // One physics step of the field's world.
    void stepWorld();

private:
    std::vector<engine::Ref*> held;
};
