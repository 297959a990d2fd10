/*
 * Keeps a pointer to the one live application object, through which the static background and
 * foreground calls reach its virtual handlers; with no object they do nothing.
 */
#include "engine/platform/Application.h"

#include "engine/core/Assert.h"

namespace engine {

namespace {
Application* instance = nullptr;
}

Application::Application() {
    ENGINE_ASSERT(instance == nullptr);
    instance = this;
}

Application::~Application() { instance = nullptr; }

Application* Application::shared() { return instance; }

void Application::enterBackground() {
    if (instance) instance->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (instance) instance->applicationWillEnterForeground();
}

bool Application::run() {
    // Start-up happens once: later calls answer true at once, while a failed initInstance() leaves
    // `launched` unset and can be tried again.
    if (launched) return true;
    if (!initInstance()) return false;
    launched = true;
    return applicationDidFinishLaunching();
}

TargetPlatform Application::targetPlatform() {
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#elif defined(__linux__)
    return TargetPlatform::Linux;
#else
    return TargetPlatform::Other;
#endif
}

}  // namespace engine
