#pragma once

#include <vector>

#include "hosts/common/HostEvent.h"

namespace brinefall {

// Hands one frame's host events to the engine: touches to the director's touch dispatcher,
// consecutive touches of one kind together as one set; background and foreground to the
// application's hooks; keys that mean something to the game (see GameKeys.h) and the loss of
// the focus (when the player wants a pause then) to the key dispatcher; the sound keys to the
// sound settings. Each event is also logged as "input". Answers false when one of them was a
// quit, leaving the events after it undelivered.
bool deliverHostEvents(const std::vector<HostEvent>& events);

}  // namespace brinefall
