#pragma once

#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "Classes/actors/Coin.h"
#include "Classes/actors/Player.h"
#include "Classes/field/GameFieldScene.h"
#include "engine/platform/TouchDispatcher.h"
#include "tests/game/MenuTestSupport.h"

// A field running on its own in the director, on the shipped content, with the clock fixed so
// that its random choices repeat.
class FieldTest : public MenuTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr double kClockStart = 1000.0;

    void SetUp() override;
    void TearDown() override;

    // Whole frames of 1/60 s, through the director.
    static void runSeconds(float seconds);
    // Creates the field (after any screen or configuration change) and runs it.
    void startField();
    // One touch event as a host delivers it: fingers by id at points of the visible area.
    void touches(engine::TouchPhase phase,
                 const std::vector<std::pair<int, engine::Vec2>>& fingers);
    void touch(engine::TouchPhase phase, int id, engine::Vec2 point) {
        touches(phase, {{id, point}});
    }

    // The newest coin is put over the character, so the next physics step touches them.
    void moveOntoCharacter(Coin* coin);
    // Collects coins the way the collision rules do: the character touching a coin in the
    // physics step hands it to the field.
    void collectCoinsOnContact();

    template <typename Actor>
    static std::vector<Actor*> occupants(const ActorRing<Actor>& ring) {
        std::vector<Actor*> actors;
        for (int slot = 0; slot < ActorRing<Actor>::kSlots; ++slot) actors.push_back(ring[slot]);
        return actors;
    }

    GameFieldScene* field = nullptr;
    Player* player = nullptr;

private:
    struct CoinCollector : b2ContactListener {
        GameFieldScene* field = nullptr;
        void BeginContact(b2Contact* contact) override;
        void PreSolve(b2Contact* contact, const b2Manifold*) override {
            contact->SetEnabled(false);
        }
    };
    CoinCollector collector;
};
