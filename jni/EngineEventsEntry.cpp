#include <jni.h>

#include <string>
#include <vector>

#include "engine/core/Events.h"

// The native of org.brinefall.engine.EngineEvents: forwards every engine event to the Java
// class, so that a Java host or test sees scene changes, log lines and host calls.

namespace {

constexpr const char* kEventsClass = "org/brinefall/engine/EngineEvents";
constexpr const char* kOnEventSignature =
    "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";

jobjectArray stringArray(JNIEnv* env, const std::vector<engine::EventField>& fields,
                         std::string engine::EventField::*part) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(fields.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (std::size_t i = 0; array && i < fields.size(); ++i) {
        jstring text = env->NewStringUTF((fields[i].*part).c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);
    }
    return array;
}

class JavaEventSink {
public:
    JavaEventSink(JavaVM* machine, jclass eventsClass, jmethodID onEventMethod)
        : vm(machine), events(eventsClass), onEvent(onEventMethod) {}

    void operator()(const std::string& event, const std::vector<engine::EventField>& fields) const {
        JNIEnv* env = nullptr;
        // Events come from the game thread, which the host has attached.
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return;
        jstring name = env->NewStringUTF(event.c_str());
        jobjectArray keys = stringArray(env, fields, &engine::EventField::key);
        jobjectArray values = stringArray(env, fields, &engine::EventField::value);
        if (name && keys && values) env->CallStaticVoidMethod(events, onEvent, name, keys, values);
        // A failing watcher must not leave an exception pending inside the game's frame.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(keys);
        env->DeleteLocalRef(values);
    }

private:
    JavaVM* vm;
    jclass events;  // a global reference, kept as long as the sink
    jmethodID onEvent;
};

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_org_brinefall_engine_EngineEvents_nativeWatch(JNIEnv* env,
                                                                                     jclass) {
    JavaVM* vm = nullptr;
    jclass events = env->FindClass(kEventsClass);
    jmethodID onEvent =
        events ? env->GetStaticMethodID(events, "onEvent", kOnEventSignature) : nullptr;
    if (!onEvent || env->GetJavaVM(&vm) != JNI_OK) return;  // the pending exception says why
    engine::setEventSink(
        JavaEventSink(vm, static_cast<jclass>(env->NewGlobalRef(events)), onEvent));
    env->DeleteLocalRef(events);
}
