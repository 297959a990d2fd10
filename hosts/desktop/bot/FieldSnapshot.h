#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Geometry.h"

class GameFieldScene;

namespace brinefall {

// Something on the field as the bot sees it: an axis-aligned box that moves in a straight
// line. Points and points per second, like the field. Bodies of actors lag their pictures by
// one frame: the next physics step finds them where `centre` was a frame before.
struct SeenBox {
    engine::Vec2 centre;
    engine::Vec2 half;
    engine::Vec2 velocity;
    // Dipping opponents turn back out of the screen: after this many seconds they fly on with
    // the second velocity.
    float turnAfter = INFINITY;
    engine::Vec2 velocityAfterTurn;

    engine::Vec2 centreAfter(float seconds) const;
};

struct SeenThreat {
    SeenBox box;
    float health = 0.0f;
    bool shootable = false;  // bullets can bring it down
    bool boss = false;
    bool foreseen = false;  // the lane of an attack about to come, not an actor yet
};

struct SeenCoin {
    SeenBox box;
    int reward = 0;
};

// What the bot reads of a running field before it decides where to fly.
struct FieldSnapshot {
    engine::Size screen;
    engine::Vec2 character;
    // The character's body trails its position: the physics step of the next frame still
    // finds it where the character was two frames ago, the one after that one frame ago.
    engine::Vec2 bodyTrail[2];
    engine::Vec2 characterHalf;  // of its body
    engine::Vec2 home;
    engine::Vec2 steerOffset;
    engine::Vec2 steeringSpeed;  // the character's speed factors along x and y
    std::vector<SeenThreat> threats;
    std::vector<SeenCoin> coins;
    bool grabbed = false;  // a tentacle holds the character
};

// Reads the living enemies with bodies (obstacles, projectiles, bosses), the coins and the
// character. A tentacle that is still stretching counts as reaching the left edge already.
FieldSnapshot takeSnapshot(const GameFieldScene& field);

}  // namespace brinefall
