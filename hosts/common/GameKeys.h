#pragma once

#include <optional>
#include <string>

#include "engine/scene/Key.h"

namespace brinefall {

// What a host key (by its name in scripts and replays) means to the game: arrows, W A S D,
// the d-pad and the left stick steer or move the focus; Space, Enter, the south button and
// the right trigger fire or press; the right mouse button only fires; Escape ("back"), Backspace
// and the east button go back; P and Start pause. Other keys mean nothing to the game.
std::optional<engine::Key> gameKeyFor(const std::string& hostKey);

}  // namespace brinefall
