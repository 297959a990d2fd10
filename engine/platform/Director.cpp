/*
 * Runs the frame loop and keeps a stack of scenes whose last element is the running one. The stack
 * holds one reference to each scene; a scene change leaves the old top with exitTop(), alters the
 * stack, enters the new top with enterTop() and then emits an event. mainLoop() runs posted work,
 * updates actions and timers unless paused, draws, and drains the autorelease pool, where a popped
 * or replaced scene loses the stack's reference. reset() tears the scenes down and restores the
 * starting settings.
 */
#include "engine/platform/Director.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Events.h"
#include "engine/core/GameThread.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
const Color4F kDefaultClearColor{0.0f, 0.0f, 0.0f, 1.0f};

// The class name of a scene's first child (the game's screen layer), without namespaces.
std::string layerClassName(const Scene* scene) {
    if (!scene || scene->getChildren().empty()) return "";
    const Node& layer = *scene->getChildren().front();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result goes to free. If it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(layer).name();
    // "game::MenuLayer" gives "MenuLayer"; a name without "::" stays whole.
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}
}  // namespace

Director& Director::shared() {
    static Director director;
    return director;
}

// Made first, so that they outlive the director.
Director::Director()
    : timers(Scheduler::shared()),
      actions(ActionManager::shared()),
      output(&nullRenderer),
      context(nullRenderer) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    ENGINE_ASSERT(scene);
    ENGINE_ASSERT(stack.empty());
    scene->retain();
    stack.push_back(scene);
    enterTop();
    emitSceneEvent("scene_run", scene, nullptr);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    // The covered scene gets onExit() but no cleanup(), since popScene() enters it again later.
    if (!stack.empty()) exitTop(false);
    scene->retain();
    stack.push_back(scene);
    enterTop();
    emitSceneEvent("scene_push", scene, nullptr);
}

void Director::popScene() {
    if (stack.empty()) {
        log("Director::popScene: no scene to pop");
        return;
    }
    Scene* popped = stack.back();
    // exitTop() works on the back of the stack, so it has to run before pop_back().
    exitTop(true);
    stack.pop_back();
    if (!stack.empty()) enterTop();
    emitSceneEvent("scene_pop", popped, getRunningScene());
    // The stack's reference goes to the pool: the scene dies after this frame, so a callback
    // of the popped scene may still finish.
    popped->autorelease();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (stack.empty()) {
        runWithScene(scene);
        return;
    }
    Scene* replaced = stack.back();
    exitTop(true);
    // This reference balances the autorelease below even when a scene is replaced with itself.
    scene->retain();
    stack.back() = scene;
    enterTop();
    emitSceneEvent("scene_replace", scene, nullptr);
    replaced->autorelease();
}

Scene* Director::getRunningScene() const { return stack.empty() ? nullptr : stack.back(); }

void Director::enterTop() { stack.back()->onEnter(); }

void Director::exitTop(bool cleanup) {
    Scene* top = stack.back();
    top->onExit();
    if (cleanup) top->cleanup();
}

void Director::emitSceneEvent(const char* event, Scene* scene, Scene* running) {
    std::vector<EventField> fields{textField("layer", layerClassName(scene))};
    if (running) fields.push_back(textField("running", layerClassName(running)));
    emitEvent(event, fields);
}

void Director::pause() {
    if (paused) return;
    paused = true;
    emitEvent("director_pause");
}

void Director::resume() {
    if (!paused) return;
    paused = false;
    emitEvent("director_resume");
}

void Director::mainLoop(float dt) {
    // What other threads handed over since the last frame runs first, as if it had arrived
    // between the frames.
    GameThread& gameThread = GameThread::shared();
    gameThread.claim();
    gameThread.runPosted();
    // Has an effect only on simulated time, and moves it while paused too: the pause holds back
    // actions and timers, not the clock.
    Clock::advance(dt);
    if (!paused) {
        actions.update(dt);
        timers.update(dt);
    }
    if (drawing) drawScene();
    AutoreleasePool::current().drain();
    ++frames;
}

void Director::drawScene() {
    output->beginFrame(frameSize(), visibleSize(), clearColor);
    context.setVisibleArea(Rect(Vec2::ZERO, visibleSize()));
    if (Scene* scene = getRunningScene()) scene->visit(context, AffineTransform::IDENTITY);
    output->endFrame();
}

Size Director::visibleSize() const { return View::attachedVisibleSize(); }

Vec2 Director::visibleOrigin() const {
    const View* view = View::attached();
    return view ? view->visibleOrigin() : Vec2::ZERO;
}

Size Director::frameSize() const {
    const View* view = View::attached();
    return view ? view->frameSize() : Size::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    contentScale = factor;
    TextureCache::shared().setContentScale(factor);
}

void Director::setRenderer(Renderer* renderer) {
    // The director's own null renderer takes the place of a null argument, so drawScene() can use
    // `output` unchecked. The context and the texture cache are switched with it, so that all
    // three use the same renderer.
    output = renderer ? renderer : &nullRenderer;
    context.setRenderer(*output);
    TextureCache::shared().setRenderer(output);
}

void Director::restoreDefaultGraphicsSettings() { clearColor = kDefaultClearColor; }

void Director::reset() {
    while (!stack.empty()) {
        Scene* top = stack.back();
        // Taken off first, so that getRunningScene() called from onExit() no longer answers the
        // scene being torn down.
        stack.pop_back();
        // Scenes covered by pushScene() have already had their onExit(), and the check spares them
        // a second one.
        if (top->isRunning()) top->onExit();
        top->cleanup();
        top->release();
    }
    touches.reset();
    keys.reset();
    timers.unscheduleAll();
    actions.removeAllActions();
    View::attach(nullptr);
    setRenderer(nullptr);
    setContentScaleFactor(1.0f);
    clearColor = kDefaultClearColor;
    interval = 1.0 / 60.0;
    frames = 0;
    paused = false;
    drawing = true;
    GameThread::shared().reset();
    // Comes last, so that whatever the steps above autoreleased goes now and not at the end of a
    // later frame.
    AutoreleasePool::current().drain();
}

}  // namespace engine
