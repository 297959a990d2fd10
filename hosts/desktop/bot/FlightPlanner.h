#pragma once

#include "engine/core/Geometry.h"
#include "hosts/desktop/bot/FieldSnapshot.h"

namespace brinefall {

// Chooses where the character should head: the place whose next second stays clearest of
// what is coming, lined up with what the bullets can bring down first (the boss above all),
// and passing through coins on the way. It plans every frame while anything threatens the
// chosen way, and holds a calm plan for one more frame. Deterministic: the same fields give
// the same choices.
class FlightPlanner {
public:
    // `frameSeconds` is the step the field will be advanced by, for the prediction.
    // Answers the steering offset that sends the character there.
    engine::Vec2 chooseSteerOffset(const FieldSnapshot& field, float frameSeconds);
    // Forgets the previous choice (a new run).
    void reset() {
        hasTarget = false;
        calmFramesLeft = 0;
    }

private:
    engine::Vec2 lastTarget;
    engine::Vec2 heldOffset;
    bool hasTarget = false;
    int calmFramesLeft = 0;
};

}  // namespace brinefall
