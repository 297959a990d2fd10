#pragma once

#include <functional>
#include <vector>

#include "hosts/common/FingerIds.h"
#include "hosts/common/HostEvent.h"
#include "hosts/common/ViewportFit.h"
#include "hosts/web/WebGamepads.h"

namespace brinefall {

// The page's input as host events, as the desktop window gives them: touches (each finger its
// own id from 1, the mouse's left button id 0) in frame pixels, keys by their desktop names,
// controllers, the focus leaving the page, and the page hidden and shown. Events wait for the
// next frame; going hidden is handed on at once (`deliverNow`), since a hidden page gets no
// frames and the game's saving on background must run before the tab may be closed.
class WebInput {
public:
    using Delivery = std::function<void(const std::vector<HostEvent>&)>;

    // Listens on the canvas (by CSS selector) and the window; the frame of start-up fits
    // into the canvas's pixels as `fit` says.
    WebInput(const char* canvas, int frameWidth, int frameHeight, Delivery deliverNow);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's drawing buffer changed size (in device pixels).
    void canvasResized(int width, int height);
    const ViewportFit& viewport() const { return fit; }

    // What came since the last frame, controllers sampled now.
    std::vector<HostEvent> takeEvents();

    // Callbacks of the browser's events.
    void touch(HostEvent::Kind kind, long finger, double cssX, double cssY);
    void mouse(HostEvent::Kind kind, double cssX, double cssY);
    void key(bool down, const char* browserKey);
    void focusLost();
    void visibility(bool hidden);

private:
    HostEvent touchAt(HostEvent::Kind kind, int id, double cssX, double cssY) const;

    const char* canvasSelector;
    ViewportFit fit;
    Delivery deliverNow;
    std::vector<HostEvent> pending;
    FingerIds fingers;
    WebGamepads gamepads;
    bool mouseDown = false;
    bool hidden = false;
};

}  // namespace brinefall
