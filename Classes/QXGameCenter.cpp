#include "Classes/QXGameCenter.h"

#include "engine/core/Assert.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"

namespace QX {

namespace {

constexpr const char* kHostClass = "com/tarnwick/brinefall2/Brinefall2";

JavaVM* jvm = nullptr;

// A missing host class or method leaves a pending exception that would poison the next
// JNI call: clear it and say what was missing.
bool hostLookupFailed(JNIEnv* env, const void* found, const char* what) {
    if (found) return false;
    env->ExceptionClear();
    engine::log("host bridge: %s not found in %s", what, kHostClass);
    return true;
}

}  // namespace

GameCenter* GameCenter::shared() {
    static GameCenter* instance = new GameCenter();
    return instance;
}

void GameCenter::static_setJvm(JavaVM* vm) {
    jvm = vm;
    shared()->jvmReady = true;
}

void GameCenter::notifyFinishedSpriteLoad() { callHostVoidMethod("notifyFinishedSpriteLoad"); }

JNIEnv* GameCenter::getEnv() {
    ENGINE_ASSERT(jvm);
    JNIEnv* env = nullptr;
    // Attaching an attached thread answers its existing environment.
#if defined(__ANDROID__)
    jvm->AttachCurrentThread(&env, nullptr);
#else
    jvm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    return env;
}

void GameCenter::callHostVoidMethod(const char* method) {
    engine::emitEvent("host_call", {engine::textField("method", method)});
    if (!jvm) {
        engine::log("host call %s (no host VM)", method);
        return;
    }
    JNIEnv* env = getEnv();
    jclass host = env->FindClass(kHostClass);
    if (hostLookupFailed(env, host, "class")) return;
    jmethodID id = env->GetStaticMethodID(host, method, "()V");
    if (!hostLookupFailed(env, id, method)) env->CallStaticVoidMethod(host, id);
    env->DeleteLocalRef(host);
}

}  // namespace QX
