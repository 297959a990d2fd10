#include "hosts/desktop/HostJvmStart.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace brinefall {

namespace {
// The exit status of a runner whose host could not start.
constexpr int kHostFailure = 2;
}  // namespace

const JNIInvokeInterface_ HostJvmStart::forwarding = {
    nullptr, nullptr, nullptr, destroy, attach, detach, environment, attachAsDaemon};
HostJvmStart* HostJvmStart::current = nullptr;

std::unique_ptr<HostJvmStart> HostJvmStart::begin(const std::string& hostJar,
                                                  const std::string& userDataFolder,
                                                  std::string& error) {
    std::error_code ignored;
    // Said at once, as any other bad option of the command line.
    if (!std::filesystem::is_regular_file(hostJar, ignored)) {
        error = "the host class's jar " + hostJar + " does not exist (build target host_java)";
        return nullptr;
    }
    auto coming = std::async(std::launch::async, [hostJar, userDataFolder] {
        Started result;
        result.jvm = HostJvm::start(hostJar, result.error);
        if (result.jvm && !result.jvm->startServices(userDataFolder, result.error))
            result.jvm.reset();
        // This thread ends here; the game's attaches when it needs the JVM.
        if (result.jvm) result.jvm->detachCurrentThread();
        return result;
    });
    return std::unique_ptr<HostJvmStart>(new HostJvmStart(std::move(coming)));
}

HostJvmStart::HostJvmStart(std::future<Started> coming) : pending(std::move(coming)) {
    proxy.functions = &forwarding;
    current = this;
}

// A start nobody waited for (the run stopped first) still ends before the process does.
HostJvmStart::~HostJvmStart() {
    if (pending.valid()) pending.wait();
    current = nullptr;
}

bool HostJvmStart::ready() const {
    return !pending.valid() ||
           pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void HostJvmStart::await() {
    if (!pending.valid()) return;
    started = pending.get();
    if (started.jvm) machine = started.jvm->vm();
}

std::unique_ptr<HostJvm> HostJvmStart::finish() {
    await();
    if (!machine) giveUp();
    started.jvm->attachCurrentThread();
    return std::move(started.jvm);
}

JavaVM* HostJvmStart::realVm() {
    await();
    if (!machine) giveUp();
    if (!announced) {
        // Said on the game thread at its first use of the JVM, the same frame in every run.
        engine::log("JVM started for the host services");
        announced = true;
    }
    return machine;
}

void HostJvmStart::giveUp() const {
    std::fprintf(stderr, "brinefall: the host services did not start: %s\n", started.error.c_str());
    std::exit(kHostFailure);
}

jint JNICALL HostJvmStart::destroy(JavaVM*) {
    JavaVM* vm = current->realVm();
    return vm->DestroyJavaVM();
}

jint JNICALL HostJvmStart::attach(JavaVM*, void** env, void* arguments) {
    JavaVM* vm = current->realVm();
    return vm->AttachCurrentThread(env, arguments);
}

jint JNICALL HostJvmStart::detach(JavaVM*) {
    JavaVM* vm = current->realVm();
    return vm->DetachCurrentThread();
}

jint JNICALL HostJvmStart::environment(JavaVM*, void** env, jint version) {
    JavaVM* vm = current->realVm();
    return vm->GetEnv(env, version);
}

jint JNICALL HostJvmStart::attachAsDaemon(JavaVM*, void** env, void* arguments) {
    JavaVM* vm = current->realVm();
    return vm->AttachCurrentThreadAsDaemon(env, arguments);
}

}  // namespace brinefall
