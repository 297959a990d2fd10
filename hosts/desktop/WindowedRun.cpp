#include "hosts/desktop/WindowedRun.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/sdl/SdlGlWindow.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "hosts/common/DesktopSettings.h"
#include "hosts/desktop/AppStart.h"
#include "hosts/desktop/ScreenshotFile.h"
#include "hosts/desktop/SdlInput.h"
#include "hosts/desktop/WindowCommands.h"
#include "hosts/overlays/HostOverlays.h"

namespace brinefall {

namespace {

// A long stall (a debugger, a dragged window) must not become one giant game step.
constexpr double kMaxFrameSeconds = 0.25;
constexpr Uint32 kBackgroundWaitMs = 100;

void installSound() {
    if (auto backend = engine::SdlMixerAudioBackend::open())
        engine::AudioEngine::shared().setBackend(std::move(backend));
    else
        engine::log("No sound device: the game plays silently");
}

class FrameClock {
public:
    FrameClock() : last(SDL_GetPerformanceCounter()) {}

    double tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / SDL_GetPerformanceFrequency();
        last = now;
        return std::min(seconds, kMaxFrameSeconds);
    }

    // Where the swap did not wait for the display (no vsync, or a driver such as SDL's
    // offscreen one that says it has vsync and returns at once), the loop keeps the
    // director's pace itself. A swap that waited took most of the interval already.
    void waitForInterval(double interval, bool vsync) const {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - last) / SDL_GetPerformanceFrequency();
        if (vsync && spent >= interval / 2) return;
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }

private:
    Uint64 last;
};

// What the player asked of the window during one frame's events.
struct WindowRequests {
    bool screenshot = false;
    bool toggleFullscreen = false;
};

// A replay plays its own input: of the window's, only a quit gets through.
std::vector<HostEvent> pendingEvents(SdlInput& input, ScriptPlayer& script, long frame,
                                     bool replaying, WindowRequests& requests) {
    if (input.inBackground() && !replaying) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    std::vector<HostEvent> events = script.eventsFor(frame);
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (const WindowCommand command = windowCommandOf(event); command != WindowCommand::None) {
            if (startsCommand(event)) {
                requests.screenshot |= command == WindowCommand::Screenshot;
                requests.toggleFullscreen |= command == WindowCommand::ToggleFullscreen;
            }
            continue;
        }
        std::vector<HostEvent> fromWindow;
        input.translate(event, fromWindow);
        for (const HostEvent& translated : fromWindow) {
            if (replaying && translated.kind != HostEvent::Kind::Quit) continue;
            // Only where the pointer ended up counts; a frame keeps one hover.
            const bool hover = translated.kind == HostEvent::Kind::Hover;
            if (hover && !events.empty() && events.back().kind == HostEvent::Kind::Hover)
                events.pop_back();
            events.push_back(translated);
        }
    }
    return events;
}

// The player's screenshot: the picture as drawn, into the user-data folder.
void takeScreenshot(const engine::FramePixels& pixels) {
    std::string error;
    const std::string path =
        newScreenshotPath(engine::FileUtils::shared().userDataDirectory(), error);
    if (path.empty()) {
        engine::log("Screenshot: %s", error.c_str());
        return;
    }
    if (engine::writePng(pixels, path.c_str())) engine::log("Screenshot: %s", path.c_str());
}

// The window's renderer and sound device, handed back to the engine before they close.
struct InstalledDevices {
    explicit InstalledDevices(engine::Renderer* renderer) {
        engine::Director::shared().setRenderer(renderer);
        installSound();
    }
    ~InstalledDevices() {
        engine::AudioEngine::shared().setBackend(nullptr);
        engine::Director::shared().setRenderer(nullptr);
    }
    InstalledDevices(const InstalledDevices&) = delete;
    InstalledDevices& operator=(const InstalledDevices&) = delete;
};

// Controllers plugged in before the start arrive as "added" events like later ones.
struct ControllerSubsystem {
    ControllerSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            engine::log("No game controllers: %s", SDL_GetError());
    }
    ~ControllerSubsystem() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    ControllerSubsystem(const ControllerSubsystem&) = delete;
    ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;
};

// The picture's place in the window, for the renderer (GL rows count from the bottom).
engine::Gles2Renderer::Presentation presentationOf(const ViewportFit& fit) {
    return {fit.left(),        fit.windowHeight() - fit.top() - fit.height(),
            fit.width(),       fit.height(),
            fit.windowWidth(), fit.windowHeight()};
}

engine::FramePixels readPicture(const ViewportFit& fit) {
    const engine::Gles2Renderer::Presentation area = presentationOf(fit);
    return engine::readFramePixels(area.x, area.y, area.width, area.height);
}

void toggleFullscreen(engine::SdlGlWindow& window) {
    DesktopSettings settings = DesktopSettings::load();
    if (!window.setFullscreen(!window.isFullscreen())) return;
    settings.fullscreen = window.isFullscreen();
    settings.save();
}

}  // namespace

// The frame keeps the size asked for whatever size the window has, so that the game (and a
// replay of it) lays out the same; the picture is scaled into the window.
int runWindowed(const RunnerOptions& options, RunSession& session, ScriptPlayer& script,
                StepPlayer* steps) {
    auto window = engine::SdlGlWindow::open("Brinefall", options.width, options.height,
                                            DesktopSettings::load().fullscreen);
    auto renderer = window ? engine::Gles2Renderer::create() : nullptr;
    if (!renderer) return 1;
    engine::Director& director = engine::Director::shared();
    InstalledDevices devices(renderer.get());
    // A recorded or replayed run keeps its own time, so the game draws the same numbers.
    if (steps || !options.recordPath.empty()) engine::Clock::useSimulatedTime(options.seed);
    if (!startApplication(options.start.demo, options.width, options.height)) return 1;

    ControllerSubsystem controllers;
    // The game's own tutorial shows touches only; a computer without a touch screen also
    // gets the keys.
    HostOverlays::shared().setControlsHintWanted(SDL_GetNumTouchDevices() == 0);
    SdlInput input(options.width, options.height);  // closes its controllers first
    input.windowResized(window->width(), window->height());
    FrameClock clock;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        session.setFrame(frame);
        const double realDt = clock.tick();
        const float dt = steps ? steps->dtFor(frame) : static_cast<float>(realDt);
        WindowRequests requests;
        std::vector<HostEvent> events =
            pendingEvents(input, script, frame, steps != nullptr, requests);
        // The picture follows the size the window reports afterwards, not the one asked for:
        // without a window manager a fullscreen request may leave the window as it was.
        if (requests.toggleFullscreen) toggleFullscreen(*window);
        renderer->setPresentation(presentationOf(input.viewport()));
        if (!session.step(events, dt)) break;
        if (session.wantsScreenshot(frame)) session.capture(frame, readPicture(input.viewport()));
        if (requests.screenshot) takeScreenshot(readPicture(input.viewport()));
        window->swap();
        clock.waitForInterval(director.animationInterval(), window->hasVsync());
    }
    return session.hadFailure() ? 1 : 0;
}

}  // namespace brinefall
