#include <EGL/egl.h>
#include <jni.h>

#include <algorithm>
#include <vector>

#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/TouchDispatcher.h"
#include "jni/HostBridge.h"
#include "jni/JavaText.h"
#include "jni/NativeEntry.h"

// The natives of the engine's host-side renderer class, org.brinefall.engine.EngineRenderer.
// The host calls them all on its rendering thread; each hands over to the entry point the
// desktop runner calls too.

namespace {

// The phone draws with GLES2 into the host's surface; the renderer is made on the first
// surface with a current context and reloaded on later ones (by brinefallSurfaceCreated). A
// host without a context, like the JVM tests, runs the game and draws nothing.
void installRenderer() {
    // Lives until the process ends, like the game's application object.
    static engine::Gles2Renderer* renderer = nullptr;
    static bool saidNoContext = false;
    if (renderer) return;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        if (!saidNoContext) engine::log("No GL context is current: the game draws nothing");
        saidNoContext = true;
        return;
    }
    renderer = engine::Gles2Renderer::create().release();
    if (renderer) engine::Director::shared().setRenderer(renderer);
}

// A set as long as the shortest of the three arrays.
std::vector<engine::HostTouch> touchSet(JNIEnv* env, jintArray ids, jfloatArray xs,
                                        jfloatArray ys) {
    if (!ids || !xs || !ys) return {};
    const jsize count =
        std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    std::vector<jint> idValues(static_cast<std::size_t>(count));
    std::vector<jfloat> xValues(idValues.size());
    std::vector<jfloat> yValues(idValues.size());
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    std::vector<engine::HostTouch> touches;
    for (std::size_t i = 0; i < idValues.size(); ++i)
        touches.push_back({idValues[i], engine::Vec2(xValues[i], yValues[i])});
    return touches;
}

void dispatchTouches(engine::TouchPhase phase, const std::vector<engine::HostTouch>& touches) {
    engine::Director::shared().touchDispatcher().handleTouches(phase, touches);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    HostBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeSetPaths(
    JNIEnv* env, jobject, jstring assetRoot, jstring userDataDirectory) {
    brinefallSetPaths(javaText(env, assetRoot), javaText(env, userDataDirectory));
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeInit(JNIEnv*, jobject,
                                                                           jint width,
                                                                           jint height) {
    installRenderer();
    brinefallSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeRender(JNIEnv*, jobject) {
    brinefallRenderFrame();
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
    engine::Application::enterBackground();
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
    engine::Application::enterForeground();
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    dispatchTouches(engine::TouchPhase::Begin, touchSet(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    dispatchTouches(engine::TouchPhase::Move, touchSet(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    dispatchTouches(engine::TouchPhase::End, touchSet(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jobject, jintArray ids, jfloatArray xs, jfloatArray ys) {
    dispatchTouches(engine::TouchPhase::Cancel, touchSet(env, ids, xs, ys));
}

}  // extern "C"
