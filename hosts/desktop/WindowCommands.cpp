/*
 * Sorts key events into window commands, and tells apart the one event of a key press that should
 * act.
 */
#include "hosts/desktop/WindowCommands.h"

namespace brinefall {

WindowCommand windowCommandOf(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return WindowCommand::None;
    const SDL_Keycode key = event.key.keysym.sym;
    // KMOD_ALT covers the left and the right Alt key.
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F12) return WindowCommand::Screenshot;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
        return WindowCommand::ToggleFullscreen;
    return WindowCommand::None;
}

bool startsCommand(const SDL_Event& event) {
    // SDL_Event is a union, so `key` is read only after the type check.
    return event.type == SDL_KEYDOWN && !event.key.repeat;
}

}  // namespace brinefall
