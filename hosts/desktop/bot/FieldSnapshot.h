#pragma once

#include <vector>

#include "engine/core/Geometry.h"

class GameFieldScene;

namespace brinefall {

// Something on the field as the bot sees it: an axis-aligned box that moves in a straight
// line. Points and points per second, like the field.
struct SeenBox {
    engine::Vec2 centre;
    engine::Vec2 half;
    engine::Vec2 velocity;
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
