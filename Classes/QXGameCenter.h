#pragma once

#include <jni.h>

namespace QX {

// The game's only channel to the host application's services.
class GameCenter {
public:
    static GameCenter* shared();
    // Called once at start-up with the host's virtual machine (null when the game runs
    // without one, e.g. the desktop runner without its JVM).
    static void static_setJvm(JavaVM* vm);
    // The splash has loaded the sprite sheets.
    static void notifyFinishedSpriteLoad();

    bool jvmReady = false;

private:
    GameCenter() = default;

    static JNIEnv* getEnv();
    // Calls a static no-argument void method of the host class. Every host call is also an
    // engine event, so that runs without a JVM still show what was asked of the host.
    static void callHostVoidMethod(const char* method);
};

}  // namespace QX
