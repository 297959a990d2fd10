/*
 * Builds single SDL_Event values in memory, one function for each kind of input, for tests to hand
 * straight to the code that handles them. Nothing here touches SDL's event queue or needs SDL to
 * be initialised. Each function sets the type first, then the union member that belongs to that
 * type, because a handler picks the member to read by the type.
 */
#pragma once

#include <SDL.h>

// SDL events as a window system sends them, for the runner's input and window tests.
namespace sdlevents {

inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                             Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

inline SDL_Event window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// For a size change SDL carries the new width in data1 and the height in data2.
inline SDL_Event resized(int width, int height) {
    SDL_Event event = window(SDL_WINDOWEVENT_SIZE_CHANGED);
    event.window.data1 = width;
    event.window.data2 = height;
    return event;
}

inline SDL_Event padButton(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID pad = 0) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// SDL axis values run from -32768 to 32767; a value outside that range does not survive the cast.
inline SDL_Event padAxis(SDL_GameControllerAxis axis, int value, SDL_JoystickID pad = 0) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(value);
    return event;
}

inline SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

}  // namespace sdlevents
