/*
 * Sorts SDL events by device and appends the host events they give, none or more, to the caller's
 * list. State kept between calls (buttons held, fingers known, whether the window is in the
 * background) filters out repeats. Mouse and finger positions pass through the viewport fit, so a
 * size change has to be translated before the touches that follow it. Controller buttons, stick
 * and trigger share one tracker under the controller's instance id, which is how unplugging can
 * release them all.
 */
#include "hosts/desktop/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brinefall {

namespace {

using Kind = HostEvent::Kind;

// SDL's axes run to this value.
constexpr double kAxisEnd = 32767.0;

// One word of letters, digits and underscores, as scripts and replays need; the sound keys
// get words of their own.
std::string keyName(SDL_Keycode key) {
    // Tested first, as the general path below would turn Escape into "escape".
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    // SDL names these keys by their signs, which fail the one-word test below: minus would end up
    // as "code_45".
    const std::pair<SDL_Keycode, const char*> punctuation[] = {{SDLK_MINUS, "minus"},
                                                               {SDLK_EQUALS, "equals"},
                                                               {SDLK_KP_MINUS, "keypad_minus"},
                                                               {SDLK_KP_PLUS, "keypad_plus"},
                                                               {SDLK_LEFTBRACKET, "leftbracket"},
                                                               {SDLK_RIGHTBRACKET, "rightbracket"}};
    for (const auto& [code, word] : punctuation)
        if (key == code) return word;
    std::string name = SDL_GetKeyName(key);
    // "Left Shift" becomes "left_shift". The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool oneWord = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    // A key without a name, or with a sign in it, falls back to its code: comma gives "code_44".
    return oneWord ? name : "code_" + std::to_string(key);
}

HostEvent keyEvent(bool down, const std::string& name) {
    HostEvent key = HostEvent::plain(down ? Kind::KeyDown : Kind::KeyUp);
    key.key = name;
    return key;
}

}  // namespace

// Only controllers still plugged in are left here, as unplugging erases its entry. SDL has to be
// still running at this point.
SdlInput::~SdlInput() {
    for (const auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
}

void SdlInput::translate(const SDL_Event& event, std::vector<HostEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            translateMouse(event, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            translateFinger(event, out);
            break;
        case SDL_WINDOWEVENT:
            translateWindow(event.window, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translateKey(event.key, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const char* name = SDL_GameControllerGetStringForButton(button);
            // SDL gives null for a button it has no name for, and a string cannot be built from
            // null.
            if (name)
                padKeys.press(event.cbutton.which, std::string("pad_") + name,
                              event.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            translateAxis(event.caxis, out);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            plugController(event.cdevice, out);
            break;
        case SDL_QUIT:
            // Background goes out ahead of Quit; if the window was already hidden, Quit goes
            // alone.
            goBackground(out);
            out.push_back(HostEvent::plain(Kind::Quit));
            break;
        default:
            break;
    }
}

HostEvent SdlInput::touchAt(Kind kind, int id, float windowX, float windowY) const {
    return HostEvent::touch(kind, id, fit.frameX(windowX), fit.frameY(windowY));
}

// Touch screens also send mouse events; the finger events already carry those touches.
void SdlInput::translateMouse(const SDL_Event& event, std::vector<HostEvent>& out) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const float x = static_cast<float>(event.motion.x);
        const float y = static_cast<float>(event.motion.y);
        if (mouseDown) {
            out.push_back(touchAt(Kind::TouchMove, 0, x, y));
        } else {
            out.push_back(touchAt(Kind::Hover, 0, x, y));
        }
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_RIGHT) {
        // Only a change is passed on, so a release whose press was not seen here adds no key
        // event.
        if (down != rightButtonDown) out.push_back(keyEvent(down, "mouse_right"));
        rightButtonDown = down;
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    // As with the right button, a second press or a stray release stops here, so touch 0 gets its
    // downs and ups in turn.
    if (down == mouseDown) return;
    mouseDown = down;
    out.push_back(touchAt(down ? Kind::TouchDown : Kind::TouchUp, 0,
                          static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
}

void SdlInput::translateFinger(const SDL_Event& event, std::vector<HostEvent>& out) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const bool known = fingers.knows(finger.fingerId);
    // A move or lift of an unknown finger would otherwise be given an id below and reach the game
    // as a touch that never began. This has to be asked before idFor.
    if (event.type != SDL_FINGERDOWN && !known) return;
    if (event.type == SDL_FINGERDOWN && known) return;
    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                      : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                   : Kind::TouchMove;
    const int id = fingers.idFor(finger.fingerId);
    // The id is taken before the lift, which frees it for the next finger.
    if (kind == Kind::TouchUp) fingers.lift(finger.fingerId);
    // Finger positions come normalised to the window.
    out.push_back(touchAt(kind, id, finger.x * static_cast<float>(fit.windowWidth()),
                          finger.y * static_cast<float>(fit.windowHeight())));
}

void SdlInput::translateWindow(const SDL_WindowEvent& event, std::vector<HostEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            goBackground(out);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a window as shown when it first appears; with no Background before
            // it, that adds nothing. Restored and shown together give one Foreground.
            if (!background) break;
            background = false;
            out.push_back(HostEvent::plain(Kind::Foreground));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Adds no host event; it only changes how later positions are mapped.
            windowResized(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Once Background has gone out, losing the focus adds nothing more. If the focus goes
            // first, both are sent.
            if (!background) out.push_back(HostEvent::plain(Kind::FocusLost));
            break;
        default:
            break;
    }
}

void SdlInput::translateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out) {
    // SDL repeats the down event while a key is held; dropping the repeats makes one hold one
    // KeyDown and one KeyUp.
    if (event.repeat) return;
    out.push_back(keyEvent(event.type == SDL_KEYDOWN, keyName(event.keysym.sym)));
}

void SdlInput::translateAxis(const SDL_ControllerAxisEvent& event, std::vector<HostEvent>& out) {
    // Scales travel to about -1 to 1. Both directions of a stick axis are told of each move with
    // opposite signs, so a swing from one side to the other lets go of the first: 20000 gives
    // "stick_right" 0.61 and "stick_left" -0.61.
    const auto press = [&](const std::string& name, int travel) {
        padKeys.pressByTravel(event.which, name, travel / kAxisEnd, out);
    };
    // Held as int so that -32768 can be negated; full left then comes to slightly over 1.
    const int value = event.value;
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            press("stick_left", -value);
            press("stick_right", value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's vertical axis grows downwards, so up is the negative side.
            press("stick_up", -value);
            press("stick_down", value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            press("pad_righttrigger", value);
            break;
        default:
            break;
    }
}

// A controller plugged in is opened at once; one pulled out lets go of what it held.
void SdlInput::plugController(const SDL_ControllerDeviceEvent& event, std::vector<HostEvent>& out) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device "which" is an index, for a removed one the instance id. The map is
        // keyed by instance id so that removal can find the entry.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.which))
            controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] =
                controller;
        return;
    }
    // Done before the lookup, so keys are let go even when no open controller is found.
    padKeys.releaseAll(event.which, out);
    auto found = controllers.find(event.which);
    if (found == controllers.end()) return;
    SDL_GameControllerClose(found->second);
    // Erased once closed, or the destructor would close it a second time.
    controllers.erase(found);
}

// The flag allows one Background until a Foreground clears it, however many of hide, minimise and
// quit arrive.
void SdlInput::goBackground(std::vector<HostEvent>& out) {
    if (background) return;
    background = true;
    out.push_back(HostEvent::plain(Kind::Background));
}

}  // namespace brinefall
