#pragma once

#include <jni.h>

#include <future>
#include <memory>
#include <string>

#include "hosts/desktop/HostJvm.h"

namespace brinefall {

// The host services' JVM, started on a thread of its own beside the game's start: the JVM
// takes tens of milliseconds to come up, which the game spends decoding its sheets. The game
// is handed a stand-in at once; the stand-in's calls (attaching a thread, finding its
// environment) wait for the real JVM and go on to it, so a host call made early only waits,
// and the bridge stays as synchronous as on the phone. One per process, as the JVM.
class HostJvmStart {
public:
    // Null, with `error`, when the host class's jar is missing; otherwise the JVM is coming.
    static std::unique_ptr<HostJvmStart> begin(const std::string& hostJar,
                                               const std::string& userDataFolder,
                                               std::string& error);
    ~HostJvmStart();
    HostJvmStart(const HostJvmStart&) = delete;
    HostJvmStart& operator=(const HostJvmStart&) = delete;

    // What the game is handed in place of the JVM.
    JavaVM* standIn() { return &proxy; }
    // Whether the JVM is up (or failed) by now; never waits.
    bool ready() const;
    // Waits for the JVM and its services and attaches the calling thread (the game's) to it.
    std::unique_ptr<HostJvm> finish();

private:
    struct Started {
        std::unique_ptr<HostJvm> jvm;
        std::string error;
    };
    explicit HostJvmStart(std::future<Started> coming);
    // The started JVM, waiting for it.
    JavaVM* realVm();
    void await();
    // A JVM or host class that failed ends the process with its reason: the game cannot go
    // on without the JVM it was promised.
    [[noreturn]] void giveUp() const;

    // The stand-in's functions: each waits for the real JVM and calls it.
    static jint JNICALL destroy(JavaVM* vm);
    static jint JNICALL attach(JavaVM* vm, void** env, void* arguments);
    static jint JNICALL detach(JavaVM* vm);
    static jint JNICALL environment(JavaVM* vm, void** env, jint version);
    static jint JNICALL attachAsDaemon(JavaVM* vm, void** env, void* arguments);
    static const JNIInvokeInterface_ forwarding;
    static HostJvmStart* current;

    std::future<Started> pending;
    Started started;
    JavaVM* machine = nullptr;  // once started
    bool announced = false;
    JavaVM proxy{};
};

}  // namespace brinefall
