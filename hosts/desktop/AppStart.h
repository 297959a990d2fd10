#pragma once

namespace brinefall {

// Starts what the runner shows on a width x height pixel surface: the game when it is built
// in and `demo` is false, otherwise the engine's demo scene. The renderer and the file
// lookup's asset root must be set first. False, after saying so, when the game did not start
// (its configuration has errors, listed before).
bool startApplication(bool demo, int width, int height);

}  // namespace brinefall
