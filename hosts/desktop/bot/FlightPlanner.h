#pragma once

#include "engine/core/Geometry.h"
#include "hosts/desktop/bot/FieldSnapshot.h"

namespace brinefall {

// Chooses, each frame, where the character should head: the place whose next second stays
// clearest of what is coming, lined up with what the bullets can bring down first (the boss
// above all), and passing through coins on the way. Deterministic: the same field gives the
// same choice.
class FlightPlanner {
public:
    // `frameSeconds` is the step the field will be advanced by, for the prediction.
    // Answers the steering offset that sends the character there.
    engine::Vec2 chooseSteerOffset(const FieldSnapshot& field, float frameSeconds);
    // Forgets the previous choice (a new run).
    void reset() { hasTarget = false; }

private:
    engine::Vec2 lastTarget;
    bool hasTarget = false;
};

}  // namespace brinefall
