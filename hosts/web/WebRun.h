#pragma once

#include <memory>

#include "engine/backends/gles2/Gles2Renderer.h"
#include "hosts/web/WebInput.h"
#include "hosts/web/WebServices.h"

namespace brinefall {

// The game in the page: a WebGL context on the canvas for the GLES2 renderer, Web Audio,
// the services host, and one engine step per animation frame. The frame keeps the size of
// start-up (so the layout stays), scaled into the canvas as it resizes.
class WebRun {
public:
    // Null, after logging why, when the canvas has no WebGL or the game does not start.
    static std::unique_ptr<WebRun> start(const char* canvas);
    ~WebRun();
    WebRun(const WebRun&) = delete;
    WebRun& operator=(const WebRun&) = delete;

    // One animation frame: input, the services' callbacks, the step, the saves.
    void frame();

    void contextLost() { lost = true; }
    void contextRestored();

private:
    WebRun(const char* canvas, int frameWidth, int frameHeight);
    void installEventSink();
    void deliver(const std::vector<HostEvent>& events);
    void saveIfFlushed();
    void fitCanvas();

    const char* canvasSelector;
    int frameWidth;
    int frameHeight;
    WebInput input;
    WebServices services;
    std::unique_ptr<engine::Gles2Renderer> renderer;
    long frameNumber = 0;
    double lastFrameTime = 0.0;
    bool lost = false;
    bool settingsFlushed = false;
};

}  // namespace brinefall
