/*
 * Starts the game on a canvas and drives it frame by frame. `start` sizes the canvas, creates the
 * context and renderer, connects sound, services and the event sink to the engine's shared
 * objects, and only then launches the game. Each `frame` fits the canvas, delivers input and
 * service callbacks, steps the director and saves if settings were flushed. The sink and the frame
 * share `settingsFlushed` and `frameNumber`; a lost context suspends frames until it is restored.
 */
#include "hosts/web/WebRun.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "Classes/services/QXGameCenter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/web/WebAudioBackend.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "hosts/common/DesktopSettings.h"
#include "hosts/common/HostInput.h"
#include "hosts/common/JsonText.h"
#include "hosts/common/SoundKeys.h"
#include "jni/NativeEntry.h"

extern "C" {
void brinefall_event_line(const char* line);
void brinefall_frame_done(long frame, double workMs);
void brinefall_storage_save();
}

namespace brinefall {

namespace {

// A tab in the background for a while must not become one giant game step.
constexpr double kMaxFrameSeconds = 0.25;
// The game picks its hd pictures above this many pixels on the larger side, and the page
// ships only those: a smaller canvas draws into a buffer of at least this size.
constexpr int kSmallestHdSide = 481;

bool makeContext(const char* canvas) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // WebGL 1 corresponds to OpenGL ES 2.0, which the renderer is written for.
    attributes.majorVersion = 1;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        engine::log("WebGL: the canvas %s has no WebGL context (%d)", canvas,
                    static_cast<int>(context));
        return false;
    }
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

// The canvas's drawing buffer in device pixels, at least hd-sized.
void canvasPixels(const char* canvas, int& width, int& height) {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // At least one pixel per side, which also keeps the divisor below from being zero.
    width = std::max(1, static_cast<int>(cssWidth * ratio + 0.5));
    height = std::max(1, static_cast<int>(cssHeight * ratio + 0.5));
    const int larger = std::max(width, height);
    if (larger < kSmallestHdSide) {
        // Both sides scale by the same ratio, rounded up: 300 x 200 becomes 481 x 321.
        width = (width * kSmallestHdSide + larger - 1) / larger;
        height = (height * kSmallestHdSide + larger - 1) / larger;
    }
}

EM_BOOL onContextLost(int, const void*, void* run) {
    static_cast<WebRun*>(run)->contextLost();
    return EM_TRUE;  // so that the browser may restore it
}

EM_BOOL onContextRestored(int, const void*, void* run) {
    static_cast<WebRun*>(run)->contextRestored();
    return EM_TRUE;
}

}  // namespace

WebRun::WebRun(const char* canvas, int width, int height)
    : canvasSelector(canvas),
      frameWidth(width),
      frameHeight(height),
      input(canvas, width, height,
            [this](const std::vector<HostEvent>& events) { deliver(events); }) {}

std::unique_ptr<WebRun> WebRun::start(const char* canvas) {
    int width = 0, height = 0;
    canvasPixels(canvas, width, height);
    emscripten_set_canvas_element_size(canvas, width, height);
    std::unique_ptr<WebRun> run(new WebRun(canvas, width, height));
    // Installed before anything can fail, so events raised during start-up already reach the page.
    run->installEventSink();
    if (!makeContext(canvas)) return nullptr;
    run->renderer = engine::Gles2Renderer::create();
    // Returning null destroys `run`, and its destructor detaches whatever was connected so far.
    if (!run->renderer) return nullptr;
    engine::Director::shared().setRenderer(run->renderer.get());
    engine::AudioEngine::shared().setBackend(std::make_unique<engine::WebAudioBackend>());
    applySound(DesktopSettings::load());
    QX::GameCenter::setServicesHost(&run->services);
    emscripten_set_webglcontextlost_callback(canvas, run.get(), EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, run.get(), EM_TRUE, onContextRestored);
    // This launches the game, so the renderer, sound and services host have to be in place before
    // it. A missing running scene afterwards is how a failed launch shows.
    brinefallSurfaceCreated(width, height);
    if (!engine::Director::shared().getRunningScene()) {
        engine::log("The game did not start: its configuration has errors (listed above)");
        return nullptr;
    }
    // Taken after the launch, so loading time does not count towards the first step.
    run->lastFrameTime = emscripten_get_now();
    return run;
}

// The engine's shared objects hold plain pointers to this run's members, and the sink captures
// `this`; they are cleared before the members go.
WebRun::~WebRun() {
    QX::GameCenter::setServicesHost(nullptr);
    engine::AudioEngine::shared().setBackend(nullptr);
    engine::Director::shared().setRenderer(nullptr);
    engine::setEventSink(nullptr);
}

// Every engine event goes to the page as the runner's event-log line; a flush of the settings
// store is written back to IndexedDB once the frame is over.
void WebRun::installEventSink() {
    engine::setEventSink(
        [this](const std::string& event, const std::vector<engine::EventField>& fields) {
            // Only a mark is set here, so several flushes within a frame lead to one save.
            if (event == "settings_flush") settingsFlushed = true;
            brinefall_event_line(eventLine(frameNumber, event, fields).c_str());
        });
}

void WebRun::deliver(const std::vector<HostEvent>& events) {
    deliverHostEvents(events);
    // Input can also arrive between frames, when the page is hidden, so a flush it causes is saved
    // here without waiting for a frame.
    saveIfFlushed();
}

void WebRun::saveIfFlushed() {
    if (!settingsFlushed) return;
    // Cleared before saving, so a flush raised from then on counts as new.
    settingsFlushed = false;
    brinefall_storage_save();
}

void WebRun::fitCanvas() {
    int width = 0, height = 0;
    canvasPixels(canvasSelector, width, height);
    const ViewportFit& fit = input.viewport();
    // Setting a canvas's size clears its drawing buffer, so it is done only on a real change.
    if (width != fit.windowWidth() || height != fit.windowHeight()) {
        emscripten_set_canvas_element_size(canvasSelector, width, height);
        input.canvasResized(width, height);
    }
    // `fit` measures from the top while GL viewports start at the bottom: a window 800 high with
    // top 100 and height 500 gives 200.
    renderer->setPresentation({fit.left(), fit.windowHeight() - fit.top() - fit.height(),
                               fit.width(), fit.height(), fit.windowWidth(), fit.windowHeight()});
}

void WebRun::frame() {
    const double now = emscripten_get_now();
    // Milliseconds become seconds: a gap of 2000 ms counts as 0.25 s, one of 16 ms as 0.016 s.
    const double dt = std::min((now - lastFrameTime) / 1000.0, kMaxFrameSeconds);
    lastFrameTime = now;
    // The clock has already advanced, so time without a context is not added to the first step
    // after it. Input stays queued meanwhile.
    if (lost) return;
    fitCanvas();
    deliver(input.takeEvents());
    WebServices::deliverCallbacks();
    engine::Director::shared().mainLoop(static_cast<float>(dt));
    // Catches flushes from the service callbacks and the step, which come after the save check in
    // `deliver`.
    saveIfFlushed();
    brinefall_frame_done(frameNumber, emscripten_get_now() - now);
    // Raised last, so the event lines of this frame and its closing report carry the same number.
    ++frameNumber;
}

// The same recovery as a phone's new surface: the renderer reloads every texture and shader.
void WebRun::contextRestored() {
    lost = false;
    // Passes the start-up frame size, not the canvas's current one, to keep the layout.
    brinefallSurfaceCreated(frameWidth, frameHeight);
}

}  // namespace brinefall
