#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "hosts/common/ControllerKeys.h"
#include "hosts/common/FingerIds.h"
#include "hosts/common/HostEvent.h"
#include "hosts/common/ViewportFit.h"

namespace brinefall {

// Turns window events into host events: the left mouse button is touch 0 while held, the
// right one the key "mouse_right", the mouse moving with no button held a hover; fingers are
// touches 1, 2, ... (the lowest free id), positions in frame pixels however the
// window is sized (see ViewportFit); hiding or minimising the window sends the application
// to the background, showing or restoring it brings it back, closing it sends it to the
// background and quits, and losing the keyboard focus says so. Keys keep SDL's names in
// lower case ("left", "w", "return"; Escape and the back button are "back"). Game
// controllers are opened as they are plugged in; their buttons are "pad_" and SDL's button
// name ("pad_a" is the south button), the left stick and the right trigger press
// "stick_left", "stick_up", ... and "pad_righttrigger" past half way.
class SdlInput {
public:
    SdlInput(int frameWidth, int frameHeight) : fit(frameWidth, frameHeight) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void translate(const SDL_Event& event, std::vector<HostEvent>& out);
    bool inBackground() const { return background; }
    // Where the picture sits in the window, as of the last size the window reported.
    const ViewportFit& viewport() const { return fit; }
    void windowResized(int width, int height) { fit.resize(width, height); }

private:
    void translateMouse(const SDL_Event& event, std::vector<HostEvent>& out);
    void translateFinger(const SDL_Event& event, std::vector<HostEvent>& out);
    void translateWindow(const SDL_WindowEvent& event, std::vector<HostEvent>& out);
    void translateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out);
    void translateAxis(const SDL_ControllerAxisEvent& event, std::vector<HostEvent>& out);
    void plugController(const SDL_ControllerDeviceEvent& event, std::vector<HostEvent>& out);
    void goBackground(std::vector<HostEvent>& out);
    HostEvent touchAt(HostEvent::Kind kind, int id, float windowX, float windowY) const;

    ViewportFit fit;
    bool mouseDown = false;
    bool rightButtonDown = false;
    bool background = false;
    FingerIds fingers;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    ControllerKeys padKeys;
};

}  // namespace brinefall
