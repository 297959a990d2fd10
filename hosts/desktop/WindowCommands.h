#pragma once

#include <SDL.h>

namespace brinefall {

// Keys that act on the window, not the game; they never reach the game (nor a recording).
enum class WindowCommand { None, Screenshot, ToggleFullscreen };

// F12 takes a screenshot; F11 and Alt+Enter toggle fullscreen. Both the key's press and its
// release name the command, so that neither reaches the game.
WindowCommand windowCommandOf(const SDL_Event& event);
// The event that carries the command out: the first press, not a repeat or the release.
bool startsCommand(const SDL_Event& event);

}  // namespace brinefall
