#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace brinefall {

// A JVM started inside the runner through the invocation API, with the host class and its
// desktop game services on its class path. libjvm is opened at run time, not linked, so
// that nothing else in the build depends on a JVM being installed.
class HostJvm {
public:
    // Null, with `error` saying what is missing, when no JVM can be started. `hostJar` is
    // the jar of the host class.
    static std::unique_ptr<HostJvm> start(const std::string& hostJar, std::string& error);
    HostJvm(const HostJvm&) = delete;
    HostJvm& operator=(const HostJvm&) = delete;

    JavaVM* vm() const { return machine; }
    // Binds the host class's natives to the game and starts its services on the player's
    // data in `userDataFolder`. False, with `error`, when the host class is unusable.
    bool startServices(const std::string& userDataFolder, std::string& error);
    // Delivers the callbacks the host queued: between frames, on the game thread.
    void deliverCallbacks();
    // Waits until the services' files are on disk (the services save on a thread of their
    // own): before the runner ends.
    void finishServices();

    // The thread that uses this object changes: the starting thread lets go of the JVM, the
    // game's takes it (the JNI environment belongs to one thread).
    void detachCurrentThread();
    void attachCurrentThread();
    // The screens the host asked the runner to draw since the last call, in order (see
    // Brinefall2.takeScreenRequest).
    std::vector<std::string> takeScreenRequests();

    // Where libjvm is looked for, in order: $JAVA_HOME's, then the JDK found at build time.
    static std::string libjvmCandidates();

private:
    HostJvm(JavaVM* vm, JNIEnv* threadEnv) : machine(vm), env(threadEnv) {}
    void findDeliverMethod();

    JavaVM* machine;
    JNIEnv* env;
    // Looked up once, as the services start: delivering runs every frame.
    jclass hostClass = nullptr;
    jmethodID deliverMethod = nullptr;
    jmethodID screenRequestMethod = nullptr;
};

}  // namespace brinefall
