#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/KeyDispatcher.h"
#include "engine/platform/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/RenderContext.h"
#include "engine/view/View.h"

namespace engine {

class Scene;

// Runs the game: the scene stack, the frame step, the view and the renderer.
//
// Scene stack: the top scene is the running one. Push makes the scene below exit (its
// actions and schedules pause) and the new one enter; pop makes the top scene exit and clean
// up, hands it to the autorelease pool (so it is released after the frame) and lets the one
// below enter again; replace swaps the top the same way. Changes take effect at once, also
// from inside callbacks. Each change emits "scene_run", "scene_push", "scene_pop" or
// "scene_replace" with "layer" = the class of the affected scene's first child ("running" =
// the class of the scene that runs afterwards, for pop).
class Director {
public:
    static Director& shared();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Scenes are retained while on the stack.
    void runWithScene(Scene* scene);  // the stack must be empty
    void pushScene(Scene* scene);
    void popScene();  // popping the last scene leaves nothing running
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;
    std::size_t sceneCount() const { return stack.size(); }

    // Paused: no actions or scheduled callbacks run; drawing and touches go on.
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    // The host paces frames by it (1/60 s by default).
    void setAnimationInterval(double seconds) { interval = seconds; }
    double animationInterval() const { return interval; }

    // One frame: claims the calling thread as the game thread and runs the work other threads
    // posted to it (GameThread), advances simulated time, runs actions and scheduled callbacks
    // unless paused, draws the running scene if drawing is enabled, then drains the
    // autorelease pool.
    void mainLoop(float dt);
    // Headless runs switch drawing off for frames nobody captures.
    void setDrawingEnabled(bool enabled) { drawing = enabled; }
    bool isDrawingEnabled() const { return drawing; }
    // Draws the running scene through the renderer now.
    void drawScene();
    std::uint64_t totalFrames() const { return frames; }

    // The view is attached by the launch hook; null until then.
    void setView(View* view) { View::attach(view); }
    View* getView() const { return View::attached(); }
    // Of the attached view; zero without one.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    Size frameSize() const;

    // Texture pixels per point; also handed to the texture cache for textures loaded later.
    void setContentScaleFactor(float factor);
    float contentScaleFactor() const { return contentScale; }

    // Null selects the built-in NullRenderer. The renderer is not owned.
    void setRenderer(Renderer* renderer);
    Renderer& renderer() const { return *output; }
    void setClearColor(const Color4F& color) { clearColor = color; }
    // After the host re-created the graphics context: back to the default clear colour for
    // the next frame (textures and shaders come back through renderer().reloadResources()).
    void restoreDefaultGraphicsSettings();

    // The process's scheduler and action manager, which this steps every frame.
    Scheduler& scheduler() { return timers; }
    ActionManager& actionManager() { return actions; }
    TouchDispatcher& touchDispatcher() { return touches; }
    KeyDispatcher& keyDispatcher() { return keys; }

    // Ends every scene (exit and clean-up), drops all schedules, actions, touches, posted work
    // and the keyboard focus, detaches the view, restores the defaults and drains the pool. For
    // tests and shutdown.
    void reset();

private:
    Director();
    ~Director();

    void enterTop();
    void exitTop(bool cleanup);
    void emitSceneEvent(const char* event, Scene* scene, Scene* running);

    std::vector<Scene*> stack;
    Scheduler& timers;
    ActionManager& actions;
    TouchDispatcher touches;
    KeyDispatcher keys;
    NullRenderer nullRenderer;
    Renderer* output;
    RenderContext context;
    Color4F clearColor{0.0f, 0.0f, 0.0f, 1.0f};  // opaque black
    double interval = 1.0 / 60.0;
    float contentScale = 1.0f;
    std::uint64_t frames = 0;
    bool paused = false;
    bool drawing = true;
};

}  // namespace engine
