/*
 * Steps the game frame by frame without a window, giving each step the script's events and the
 * step player's dt, and draws just the frames whose screenshot is wanted. The drawing objects are
 * set up before the simulated clock and the application start, and live until the run returns. The
 * result is 1 when drawing or the application cannot start or the session had a failure, otherwise
 * 0.
 */
#include "hosts/desktop/HeadlessRun.h"

#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "hosts/desktop/AppStart.h"
#include "hosts/overlays/HostOverlays.h"

namespace brinefall {

namespace {

// The offscreen context, its colour target and the renderer, in the order they must die.
struct OffscreenDrawing {
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::OffscreenFramebuffer> target;
    std::unique_ptr<engine::Gles2Renderer> renderer;

    ~OffscreenDrawing() {
        // The director was given a plain pointer, so it is cleared before the renderer goes. The
        // context is released after this body, as a member, so the renderer and target are freed
        // while it still exists.
        engine::Director::shared().setRenderer(nullptr);
        renderer.reset();
        target.reset();
    }

    bool open(int width, int height) {
        context = engine::EglOffscreenContext::create();
        // Each object is created only if the one before it was, so the single renderer check below
        // catches a failure of any of the three.
        if (context) target = engine::OffscreenFramebuffer::create(width, height);
        if (target) renderer = engine::Gles2Renderer::create();
        if (!renderer) return false;
        target->bind();
        engine::Director::shared().setRenderer(renderer.get());
        return true;
    }
};

}  // namespace

int runHeadless(const RunnerOptions& options, RunSession& session, ScriptPlayer& script,
                StepPlayer& steps) {
    OffscreenDrawing drawing;
    if (!options.screenshots.empty() && !drawing.open(options.width, options.height)) return 1;
    engine::Clock::useSimulatedTime(options.seed);
    engine::Director& director = engine::Director::shared();
    director.setDrawingEnabled(false);
    // A headless run stands for a desktop without a touch screen.
    HostOverlays::shared().setControlsHintWanted(true);
    if (!startApplication(options.start.demo, options.width, options.height)) return 1;

    for (long frame = 0; frame < *options.frames; ++frame) {
        session.setFrame(frame);
        const bool capturing = session.wantsScreenshot(frame);
        // Set before the step, because the step does the drawing; the pixels are read back after
        // it.
        director.setDrawingEnabled(capturing);
        // A step that answers false ends the run before this frame is captured; that alone does
        // not make the exit code 1.
        if (!session.step(script.eventsFor(frame), steps.dtFor(frame))) break;
        if (capturing) session.capture(frame, drawing.target->read());
    }
    return session.hadFailure() ? 1 : 0;
}

}  // namespace brinefall
