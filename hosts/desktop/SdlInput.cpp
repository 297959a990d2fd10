#include "hosts/desktop/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace brinefall {

namespace {

using Kind = HostEvent::Kind;

std::string keyName(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    std::string name = SDL_GetKeyName(key);
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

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
        case SDL_QUIT:
            goBackground(out);
            out.push_back(HostEvent::plain(Kind::Quit));
            break;
        default:
            break;
    }
}

// Touch screens also send mouse events; the finger events already carry those touches.
void SdlInput::translateMouse(const SDL_Event& event, std::vector<HostEvent>& out) {
    if (event.type == SDL_MOUSEMOTION) {
        if (mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back(HostEvent::touch(Kind::TouchMove, 0, static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y)));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseDown) return;
    mouseDown = down;
    out.push_back(HostEvent::touch(down ? Kind::TouchDown : Kind::TouchUp, 0,
                                   static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y)));
}

void SdlInput::translateFinger(const SDL_Event& event, std::vector<HostEvent>& out) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const bool known = fingers.count(finger.fingerId) > 0;
    if (event.type != SDL_FINGERDOWN && !known) return;
    if (event.type == SDL_FINGERDOWN && known) return;
    const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                      : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                   : Kind::TouchMove;
    const int id = fingerTouchId(finger.fingerId);
    if (kind == Kind::TouchUp) fingers.erase(finger.fingerId);
    // Finger positions come normalised to the window.
    out.push_back(HostEvent::touch(kind, id, finger.x * static_cast<float>(width),
                                   finger.y * static_cast<float>(height)));
}

int SdlInput::fingerTouchId(SDL_FingerID finger) {
    auto found = fingers.find(finger);
    if (found != fingers.end()) return found->second;
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}

void SdlInput::translateWindow(const SDL_WindowEvent& event, std::vector<HostEvent>& out) {
    if (event.event == SDL_WINDOWEVENT_HIDDEN || event.event == SDL_WINDOWEVENT_MINIMIZED) {
        goBackground(out);
    } else if ((event.event == SDL_WINDOWEVENT_SHOWN || event.event == SDL_WINDOWEVENT_RESTORED) &&
               background) {
        background = false;
        out.push_back(HostEvent::plain(Kind::Foreground));
    }
}

void SdlInput::translateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out) {
    if (event.repeat) return;
    HostEvent key = HostEvent::plain(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp);
    key.key = keyName(event.keysym.sym);
    out.push_back(key);
}

void SdlInput::goBackground(std::vector<HostEvent>& out) {
    if (background) return;
    background = true;
    out.push_back(HostEvent::plain(Kind::Background));
}

}  // namespace brinefall
