#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "hosts/desktop/HostEvent.h"

namespace brinefall {

// Turns window events into host events: the left mouse button is touch 0 while held,
// fingers are touches 1, 2, ... (the lowest free id); hiding or minimising the window sends
// the application to the background, showing or restoring it brings it back, and closing
// it sends it to the background and quits. Escape and the back button are the "back" key.
class SdlInput {
public:
    SdlInput(int windowWidth, int windowHeight) : width(windowWidth), height(windowHeight) {}

    void translate(const SDL_Event& event, std::vector<HostEvent>& out);
    bool inBackground() const { return background; }

private:
    void translateMouse(const SDL_Event& event, std::vector<HostEvent>& out);
    void translateFinger(const SDL_Event& event, std::vector<HostEvent>& out);
    void translateWindow(const SDL_WindowEvent& event, std::vector<HostEvent>& out);
    void translateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out);
    void goBackground(std::vector<HostEvent>& out);
    int fingerTouchId(SDL_FingerID finger);

    int width;
    int height;
    bool mouseDown = false;
    bool background = false;
    std::map<SDL_FingerID, int> fingers;
};

}  // namespace brinefall
