// The floor for the runner's peak memory: a process that holds a current offscreen EGL
// context (as the runner opens for drawing) and nothing else. Options add what any drawing
// run has as well: --jvm a JVM started as the runner starts it for the host services, --draw
// a 1280 x 720 colour target cleared once and read back, as for one screenshot (the software
// rasteriser sets up its threads on the first draw). Prints its own peak resident size.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "hosts/desktop/HostJvm.h"

namespace {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

bool given(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], option) == 0) return true;
    return false;
}

void printPeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0 || line.rfind("VmRSS:", 0) == 0)
            std::printf("%s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto context = engine::EglOffscreenContext::create();
    if (!context) return 1;
    std::unique_ptr<engine::OffscreenFramebuffer> target;
    if (given(argc, argv, "--draw")) {
        target = engine::OffscreenFramebuffer::create(kFrameWidth, kFrameHeight);
        if (!target) return 1;
        target->bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (target->read().rgba.empty()) return 1;
    }
    std::unique_ptr<brinefall::HostJvm> jvm;
    if (given(argc, argv, "--jvm")) {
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
