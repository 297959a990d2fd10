/*
 * Loads libjvm at run time, creates a JVM with the host class on its class path, and calls that
 * class's static methods. start comes first, then startServices, which finds the class and method
 * IDs that deliverCallbacks and takeScreenRequests need; without them the first does nothing and
 * the second answers an empty list. Calls into Java go through the stored env, which is valid on
 * one thread, so a change of thread takes detachCurrentThread on the old one and
 * attachCurrentThread on the new one. Java exceptions are printed and cleared here rather than
 * passed to the caller.
 */
#include "hosts/desktop/HostJvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Classes/services/QXGameCenter.h"
#include "engine/core/Log.h"
#include "jni/HostCallbacks.h"

namespace brinefall {

namespace {

constexpr const char* kLibjvmInJdk = "lib/server/libjvm.so";

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

std::vector<std::string> libjvmPaths() {
    std::vector<std::string> paths;
    // An empty JAVA_HOME counts as unset; otherwise the candidate would be a path relative to the
    // working directory.
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        paths.push_back((std::filesystem::path(home) / kLibjvmInJdk).string());
#ifdef BRINEFALL_BUILD_LIBJVM
    paths.push_back(BRINEFALL_BUILD_LIBJVM);
#endif
    return paths;
}

// Null, with the loader's reason for the last candidate in `why`, when none opens.
void* openLibjvm(std::string& why) {
    for (const std::string& path : libjvmPaths()) {
        if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
        why = dlerror();
    }
    return nullptr;
}

// A pending exception is the host's own fault; show it rather than let it poison the next
// call.
bool callFailed(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// A void static method of the host class taking `argument`.
bool callHostStatic(JNIEnv* env, const char* method, const char* signature, jstring argument) {
    jclass host = env->FindClass(QX::GameCenter::hostClassPath);
    // A failed lookup answers null and leaves an exception pending, so the steps that depend on it
    // are skipped and callFailed clears the exception at the end. DeleteLocalRef is one of the few
    // JNI calls allowed while an exception is pending.
    jmethodID id = host ? env->GetStaticMethodID(host, method, signature) : nullptr;
    if (id) env->CallStaticVoidMethod(host, id, argument);
    if (host) env->DeleteLocalRef(host);
    const bool threw = callFailed(env);
    return id && !threw;
}

}  // namespace

std::string HostJvm::libjvmCandidates() {
    std::string text;
    for (const std::string& path : libjvmPaths()) text += (text.empty() ? "" : ", ") + path;
    return text.empty() ? "none (JAVA_HOME is not set)" : text;
}

std::unique_ptr<HostJvm> HostJvm::start(const std::string& hostJar, std::string& error) {
    std::error_code ignored;
    // The error_code overload answers false on a file system error instead of throwing.
    if (!std::filesystem::is_regular_file(hostJar, ignored)) {
        error = "the host class's jar " + hostJar + " does not exist (build target host_java)";
        return nullptr;
    }
    std::string why;
    void* library = openLibjvm(why);
    if (!library) {
        error = "no JVM found: looked for libjvm at " + libjvmCandidates() +
                (why.empty() ? "" : " (" + why + ")") +
                "; set JAVA_HOME to a JDK 17 or run with --no-jvm";
        return nullptr;
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    std::string classPath = "-Djava.class.path=" + hostJar;
    // -Xrs leaves SIGINT and SIGTERM to the runner; a small serial heap suits a few objects.
    std::vector<std::string> texts = {
        classPath,         "-Xrs", "-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
        "-XX:-UsePerfData"};
    std::vector<JavaVMOption> options;
    // The options point into the strings of `texts`, so that vector must stay unchanged until the
    // JVM has been created.
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (!create || create(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        dlclose(library);
        error = "the JVM in libjvm did not start";
        return nullptr;
    }
    // Neither libjvm nor the JVM is ever closed: a JVM cannot be started twice in one
    // process, and it lives as long as the game, as on the phone.
    return std::unique_ptr<HostJvm>(new HostJvm(vm, env));
}

bool HostJvm::startServices(const std::string& userDataFolder, std::string& error) {
    jstring folder = env->NewStringUTF(userDataFolder.c_str());
    // Registration comes first, so the natives are bound by the time startDesktopServices runs; if
    // it fails, the services are not started.
    const bool started =
        registerHostCallbacks(env) &&
        callHostStatic(env, "startDesktopServices", "(Ljava/lang/String;)V", folder);
    env->DeleteLocalRef(folder);
    if (!started) {
        error = std::string("the host class ") + QX::GameCenter::hostClassPath + " is unusable";
        return false;
    }
    // Calling startServices again keeps the global reference and method IDs already found, so no
    // second global reference is made.
    if (!hostClass) findDeliverMethod();
    return true;
}

void HostJvm::findDeliverMethod() {
    jclass host = env->FindClass(QX::GameCenter::hostClassPath);
    if (!host) {
        callFailed(env);
        return;
    }
    // A local reference is valid on one thread only. The global one still works after another
    // thread attaches, and it keeps the class loaded, which the stored method IDs rely on.
    hostClass = static_cast<jclass>(env->NewGlobalRef(host));
    env->DeleteLocalRef(host);
    deliverMethod = env->GetStaticMethodID(hostClass, "deliverCallbacks", "()V");
    // Cleared before the next lookup, which must not run with an exception pending. A method that
    // is missing leaves its ID null, and the function that uses the ID tests for that.
    callFailed(env);
    screenRequestMethod =
        env->GetStaticMethodID(hostClass, "takeScreenRequest", "()Ljava/lang/String;");
    callFailed(env);
}

void HostJvm::deliverCallbacks() {
    if (!deliverMethod) return;
    env->CallStaticVoidMethod(hostClass, deliverMethod);
    callFailed(env);
}

void HostJvm::detachCurrentThread() {
    machine->DetachCurrentThread();
    // A JNIEnv is no longer valid once its thread has detached; attachCurrentThread stores the new
    // thread's.
    env = nullptr;
}

void HostJvm::attachCurrentThread() {
    machine->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
}

void HostJvm::finishServices() {
    if (!hostClass) return;
    jmethodID finish = env->GetStaticMethodID(hostClass, "finishDesktopServices", "()V");
    if (finish) env->CallStaticVoidMethod(hostClass, finish);
    callFailed(env);
}

std::vector<std::string> HostJvm::takeScreenRequests() {
    std::vector<std::string> requests;
    // Each turn asks for one request. A null answer or an exception ends the loop, and the
    // requests gathered so far are still returned.
    while (screenRequestMethod) {
        auto request =
            static_cast<jstring>(env->CallStaticObjectMethod(hostClass, screenRequestMethod));
        if (callFailed(env) || !request) break;
        const char* text = env->GetStringUTFChars(request, nullptr);
        if (text) requests.emplace_back(text);
        env->ReleaseStringUTFChars(request, text);
        // Freed in each turn: this loop is not inside a native method called from Java, whose
        // return would release its local references, so they would pile up until the thread
        // detaches.
        env->DeleteLocalRef(request);
    }
    return requests;
}

}  // namespace brinefall
