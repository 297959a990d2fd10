// The floor for the runner's peak memory: a process that holds a current offscreen EGL
// context (as the runner opens for drawing) and nothing else, with --jvm also a JVM started
// as the runner starts it for the host services. Prints its own peak resident size.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/backends/gles2/EglOffscreenContext.h"
#include "hosts/desktop/HostJvm.h"

namespace {

void printPeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0 || line.rfind("VmRSS:", 0) == 0)
            std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const bool withJvm = argc > 1 && std::strcmp(argv[1], "--jvm") == 0;
    const auto context = engine::EglOffscreenContext::create();
    if (!context) return 1;
    std::unique_ptr<brinefall::HostJvm> jvm;
    if (withJvm) {
        std::string error;
        jvm = brinefall::HostJvm::start(BRINEFALL_HOST_JAR, error);
        if (!jvm) {
            std::fprintf(stderr, "bare_egl_holder: %s\n", error.c_str());
            return 1;
        }
    }
    printPeakMemory();
    return 0;
}
