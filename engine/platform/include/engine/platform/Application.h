#pragma once

namespace engine {

enum class TargetPlatform { Android, Linux, Other };

// The game's application object: one instance per process, created by the host's start-up
// code. The host calls the background and foreground hooks; run() calls the launch hook.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The single instance, or null before it was created.
    static Application* shared();
    // The host's lifecycle events, handed to the instance's hooks; ignored before it exists.
    static void enterBackground();
    static void enterForeground();

    // Answered before launching; false stops run() before the launch hook.
    virtual bool initInstance() { return true; }
    // Runs once, from the first run(): set up the director and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls initInstance() and then the launch hook, the latter only on the first call.
    // Answers whether both answered true (a later call answers true without doing anything).
    bool run();

    // Fixed when the library is compiled.
    static TargetPlatform targetPlatform();

private:
    bool launched = false;
};

}  // namespace engine
