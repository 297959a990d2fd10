/*
 * Starts the test process's JVM, gives it to the services bridge, and reads back through JNI what
 * the Java services recorded. The tests call the bridge first and then compare its effect with the
 * list from desktopHostCalls.
 */
#include "tests/jvm/EmbeddedJvm.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Classes/services/QXGameCenter.h"

brinefall::HostJvm& embeddedJvm(const std::string& classPath) {
    // The static is initialised once, so the class path of a later call has no effect. A failed
    // start aborts the process, so the returned reference always has a machine behind it.
    static std::unique_ptr<brinefall::HostJvm> jvm = [&] {
        std::string error;
        std::unique_ptr<brinefall::HostJvm> started = brinefall::HostJvm::start(classPath, error);
        if (!started) {
            std::fprintf(stderr, "cannot start the test JVM: %s\n", error.c_str());
            std::abort();
        }
        // The bridge needs the machine stored before its getEnv can be used.
        QX::GameCenter::static_setJvm(started->vm());
        return started;
    }();
    return *jvm;
}

std::vector<std::string> desktopHostCalls(JNIEnv* env) {
    jclass services = env->FindClass("com/tarnwick/brinefall2/DesktopServices");
    jobject current = env->CallStaticObjectMethod(
        services,
        env->GetStaticMethodID(services, "current", "()Lcom/tarnwick/brinefall2/DesktopServices;"));
    jobject calls =
        env->CallObjectMethod(current, env->GetMethodID(services, "calls", "()Ljava/util/List;"));
    jclass list = env->FindClass("java/util/List");
    const jint count = env->CallIntMethod(calls, env->GetMethodID(list, "size", "()I"));
    jmethodID get = env->GetMethodID(list, "get", "(I)Ljava/lang/Object;");
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    std::vector<std::string> texts;
    for (jint i = 0; i < count; ++i) {
        jobject call = env->CallObjectMethod(calls, get, i);
        auto text = static_cast<jstring>(env->CallObjectMethod(call, toString));
        texts.push_back(javaText(env, text));
        // Local references last until native code returns to Java or the thread detaches, so a
        // long list would pile them up if each turn did not free its own.
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(call);
    }
    for (jobject local : {static_cast<jobject>(services), current, calls,
                          static_cast<jobject>(list), static_cast<jobject>(object)})
        env->DeleteLocalRef(local);
    return texts;
}
