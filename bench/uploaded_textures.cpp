// The bytes of the textures a renderer holds once the main menu has drawn: what the graphics
// driver must keep of the pictures, the part of the runner's peak memory that is the pictures
// themselves. Prints one line per texture and the total, for bench/process_bench.py.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/GameBenchSetup.h"
#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/platform/Director.h"
#include "engine/platform/Teardown.h"
#include "engine/render/Texture2D.h"
#include "jni/NativeEntry.h"

int main() {
    const auto context = engine::EglOffscreenContext::create();
    const auto target =
        context ? engine::OffscreenFramebuffer::create(bench::kScreenWidth, bench::kScreenHeight)
                : nullptr;
    auto renderer = target ? engine::Gles2Renderer::create() : nullptr;
    if (!renderer) return 1;
    target->bind();
    engine::Director::shared().setRenderer(renderer.get());
    bench::useShippedGame();
    if (!bench::startToMainMenu()) return 1;
    brinefallRenderFrame();
    long total = 0;
    engine::Texture2D::forEachBoundTo(*renderer, [&total](engine::Texture2D& texture) {
        const long bytes = static_cast<long>(engine::bytesPerPixel(texture.pixelFormat())) *
                           texture.pixelsWide() * texture.pixelsHigh();
        total += bytes;
        std::printf("%s %dx%d %ld\n", std::filesystem::path(texture.file()).filename().c_str(),
                    texture.pixelsWide(), texture.pixelsHigh(), bytes);
    });
    std::printf("total %ld\n", total);
    engine::tearDownEngine();
    return 0;
}
