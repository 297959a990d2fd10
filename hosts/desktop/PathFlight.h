#pragma once

#include <optional>
#include <vector>

#include "Classes/config/EnemyPrefab.h"
#include "engine/core/Geometry.h"

class GameFieldScene;

namespace brinefall {

// One flight of a configured kind as the game flies it: an actor made from the prefab by the
// game's own code, stepped at 60 frames a second, its main sprite's place noted each frame.
struct FlownPath {
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    std::vector<engine::Vec2> points;  // where it enters, then after every frame
    float startScale = 1;
    float startRotation = 0;
};

// What a flight starts from. `seed` reseeds the game's random generator, so that the same
// seed draws the same start. `field` is handed to the actor as the field that fired it (the
// bosses' shots have one, obstacles none); homing shots need it for the character's place.
struct FlightStart {
    float speedFactor = 1;
    long seed = 1;
    std::optional<engine::Vec2> given;  // the place a boss fires from, for kinds that need one
    GameFieldScene* field = nullptr;
};

// Steps until the actor is more than `margin` points outside the visible area (that place is
// not noted), or for `seconds`.
FlownPath flyPath(const EnemyPrefab& prefab, const FlightStart& start, float margin, float seconds);

// The speed factor a boss fight leaves: a field of its own spawns until the play scene would
// call the first boss, then the boss arrives and cuts the pace.
float speedFactorAfterFirstBoss();

}  // namespace brinefall
