// Our GLES2 renderer against a minimal hand-written GLES2 loop, drawing the same field in the
// same run on the offscreen context. Each frame ends with glFinish so that the software
// rasteriser's work counts. bench/compare_renderer.sh prints the ratio.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/FieldQuads.h"
#include "bench/HandWrittenLoop.h"
#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/core/Log.h"

namespace {

using bench::FieldQuads;

struct Offscreen {
    std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create();
    std::unique_ptr<engine::OffscreenFramebuffer> target =
        context ? engine::OffscreenFramebuffer::create(bench::kFrameWidth, bench::kFrameHeight)
                : nullptr;
};

Offscreen& offscreen() {
    static Offscreen shared;
    return shared;
}

bool ready(benchmark::State& state) {
    if (offscreen().target) {
        offscreen().target->bind();
        return true;
    }
    state.SkipWithError("no offscreen GLES2 context");
    return false;
}

void OurRenderer(benchmark::State& state) {
    if (!ready(state)) return;
    FieldQuads field;
    auto renderer = engine::Gles2Renderer::create();
    for (auto _ : state) {
        renderer->beginFrame(field.framePixels, field.visiblePoints, {0, 0, 0, 1});
        renderer->drawQuads(field.backgroundTexture, engine::BlendFunc::NORMAL, &field.background,
                            1);
        // One submission per sprite, as the scene graph makes them.
        for (const engine::Quad& sprite : field.sprites)
            renderer->drawQuads(field.atlas, engine::BlendFunc::NORMAL, &sprite, 1);
        renderer->endFrame();
        glFinish();
    }
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
}

void HandWrittenLoop(benchmark::State& state) {
    if (!ready(state)) return;
    FieldQuads field;
    bench::HandWrittenLoop loop(field);
    for (auto _ : state) {
        loop.drawFrame();
        glFinish();
    }
    state.counters["draw_calls"] = 2;
}

}  // namespace

BENCHMARK(OurRenderer)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
