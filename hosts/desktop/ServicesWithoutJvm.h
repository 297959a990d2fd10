#pragma once

#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace brinefall {

// The host's answers when the runner starts no JVM (--no-jvm): the desktop services' rating
// step ends at once, so the game-over buttons come alive and whole loops can be played. The
// answer comes as the desktop services give theirs: a callback between frames.
class ServicesWithoutJvm {
public:
    // Sees every engine event; the bridge's host calls are among them.
    void observe(const std::string& event, const std::vector<engine::EventField>& fields);
    // Between frames, on the game thread.
    void deliverCallbacks();

private:
    int ratingStepsAsked = 0;
};

}  // namespace brinefall
