#include <jni.h>

#include "jni/HostBridge.h"
#include "jni/NativeEntry.h"

// The engine's host-side renderer class is org.brinefall.engine.EngineRenderer; its
// nativeInit(int, int) runs on the rendering thread whenever a drawing surface is created.

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    HostBridge::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineRenderer_nativeInit(JNIEnv*, jobject,
                                                                           jint width,
                                                                           jint height) {
    brinefallSurfaceCreated(width, height);
}

}  // extern "C"
