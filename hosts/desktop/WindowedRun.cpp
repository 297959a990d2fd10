#include "hosts/desktop/WindowedRun.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/sdl/SdlGlWindow.h"
#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "hosts/desktop/AppStart.h"
#include "hosts/desktop/SdlInput.h"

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

    // Without vsync the loop keeps the director's pace itself.
    void waitForInterval(double interval) const {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - last) / SDL_GetPerformanceFrequency();
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
    }

private:
    Uint64 last;
};

std::vector<HostEvent> pendingEvents(SdlInput& input, ScriptPlayer& script, long frame) {
    if (input.inBackground()) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
    std::vector<HostEvent> events = script.eventsFor(frame);
    for (SDL_Event event; SDL_PollEvent(&event);) input.translate(event, events);
    return events;
}

}  // namespace

int runWindowed(const RunnerOptions& options, RunSession& session, ScriptPlayer& script) {
    auto window = engine::SdlGlWindow::open("Brinefall", options.width, options.height);
    auto renderer = window ? engine::Gles2Renderer::create() : nullptr;
    if (!renderer) return 1;
    engine::Director& director = engine::Director::shared();
    director.setRenderer(renderer.get());
    installSound();
    startApplication(options.demo, window->width(), window->height());

    SdlInput input(window->width(), window->height());
    FrameClock clock;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        session.setFrame(frame);
        const float dt = static_cast<float>(clock.tick());
        if (!session.step(pendingEvents(input, script, frame), dt)) break;
        if (session.wantsScreenshot(frame))
            session.capture(frame, engine::readFramePixels(window->width(), window->height()));
        window->swap();
        if (!window->hasVsync()) clock.waitForInterval(director.animationInterval());
    }

    engine::AudioEngine::shared().setBackend(nullptr);
    director.setRenderer(nullptr);
    return session.hadFailure() ? 1 : 0;
}

}  // namespace brinefall
