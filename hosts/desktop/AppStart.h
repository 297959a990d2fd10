#pragma once

namespace brinefall {

// Starts what the runner shows on a width x height pixel surface: the game, or with `demo`
// the sample demo scene. The renderer and the file lookup's asset root must be set first.
// False, after saying so, when the game did not start (its configuration has errors, listed
// before).
bool startApplication(bool demo, int width, int height);

}  // namespace brinefall
