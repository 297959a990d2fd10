// Drawing a field, scene walk included, on the offscreen context (each frame ends with
// glFinish so that the software rasteriser's work counts):
// - a full field drawn through the director (every node visited, transformed, batched by our
//   renderer) against a hand-written GLES2 loop drawing only the quads that land on screen,
//   already grouped into runs of one texture and blend function: what drawing must cost;
// - the drawing of a heavily loaded scene (nine normal runs' fields at once, most of their
//   actors gone past the screen and kept only until their ring evicts them) against one such
//   field: drawing should grow with what is on screen, not with what exists.
// CPU times are the main thread's: the rasteriser's own threads are not in them.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/actors/Player.h"
#include "Classes/field/ActorRing.h"
#include "Classes/field/GameFieldScene.h"
#include "bench/GameBenchSetup.h"
#include "bench/HandWrittenLoop.h"
#include "bench/RatioReport.h"
#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/platform/Director.h"
#include "engine/scene/RenderContext.h"
#include "engine/scene/Scene.h"

namespace {

using bench::QuadRun;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 3000;
constexpr int kLoadedFields = 9;

// Keeps what a frame submits, run by run, without drawing it.
class QuadRecorder : public engine::Renderer {
public:
    struct Run {
        engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::vector<engine::Quad> quads;
    };

    void beginFrame(const engine::Size&, const engine::Size&, const engine::Color4F&) override {
        runs.clear();
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc& blend,
                   const engine::Quad* quads, std::size_t count) override {
        if (runs.empty() || runs.back().texture != texture || runs.back().blend != blend)
            runs.push_back({texture, blend, {}});
        runs.back().quads.insert(runs.back().quads.end(), quads, quads + count);
    }
    void endFrame() override {}
    bool reloadResources() override { return true; }

    std::vector<Run> runs;
};

bool onScreen(const engine::Quad& quad, const engine::Size& visible) {
    const engine::Vertex* corners = &quad.bottomLeft;
    float left = corners[0].position.x, right = left;
    float bottom = corners[0].position.y, top = bottom;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corners[i].position.x);
        right = std::max(right, corners[i].position.x);
        bottom = std::min(bottom, corners[i].position.y);
        top = std::max(top, corners[i].position.y);
    }
    return right > 0 && left < visible.width && top > 0 && bottom < visible.height;
}

struct Drawing {
    std::unique_ptr<engine::EglOffscreenContext> context = engine::EglOffscreenContext::create();
    std::unique_ptr<engine::OffscreenFramebuffer> target =
        context ? engine::OffscreenFramebuffer::create(bench::kScreenWidth, bench::kScreenHeight)
                : nullptr;
    std::unique_ptr<engine::Gles2Renderer> renderer =
        target ? engine::Gles2Renderer::create() : nullptr;
    std::vector<engine::Scene*> normalFields;
    engine::Scene* fullField = nullptr;  // the running scene
    std::vector<QuadRun> visibleRuns;
    int submittedQuads = 0;
    int visibleQuads = 0;
};

void warmUp() {
    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine::Director::shared().mainLoop(kFrame);
}

GameFieldScene* fieldOf(engine::Scene* scene) {
    return static_cast<GameFieldScene*>(scene->getChildren().front());
}

engine::Scene* pushedField(bool full) {
    engine::Scene* scene = GameFieldScene::scene();
    scene->retain();
    engine::Director::shared().pushScene(scene);
    GameFieldScene* field = fieldOf(scene);
    field->setEnemySpawn(true);
    if (full) {
        for (int boss = 0; boss < ActorRing<BossEnemy>::kSlots; ++boss) field->actuallyAddBoss();
        field->getPlayer()->firing = true;
    }
    warmUp();
    return scene;
}

// What the director would draw of the running scene, on screen only, in our renderer's
// texture names.
void recordVisibleRuns(Drawing& drawing) {
    engine::Director& director = engine::Director::shared();
    QuadRecorder recorder;
    director.setRenderer(&recorder);
    director.drawScene();
    director.setRenderer(drawing.renderer.get());
    const engine::Size visible = director.visibleSize();
    for (const QuadRecorder::Run& run : recorder.runs) {
        drawing.submittedQuads += static_cast<int>(run.quads.size());
        QuadRun kept;
        kept.texture = run.texture ? run.texture->backendName() : 0;
        // The field blends normally or additively (flashes and glows), nothing else.
        kept.destination =
            run.blend == engine::BlendFunc::ADDITIVE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
        for (const engine::Quad& quad : run.quads)
            if (onScreen(quad, visible)) kept.quads.push_back(quad);
        drawing.visibleQuads += static_cast<int>(kept.quads.size());
        if (!kept.quads.empty()) drawing.visibleRuns.push_back(std::move(kept));
    }
}

Drawing* drawing() {
    static Drawing* shared = [] {
        auto* made = new Drawing;
        if (!made->renderer) return made;
        made->target->bind();
        engine::Director& director = engine::Director::shared();
        director.setRenderer(made->renderer.get());
        bench::useShippedGame();
        bench::startToMainMenu();
        director.setDrawingEnabled(false);
        for (int field = 0; field < kLoadedFields; ++field)
            made->normalFields.push_back(pushedField(false));
        made->fullField = pushedField(true);
        // Uploads every texture the field shows before anything is timed.
        director.drawScene();
        recordVisibleRuns(*made);
        return made;
    }();
    return shared->renderer ? shared : nullptr;
}

Drawing* ready(benchmark::State& state) {
    Drawing* shared = drawing();
    if (!shared) state.SkipWithError("no offscreen GLES2 context");
    return shared;
}

int bodiesOf(const std::vector<engine::Scene*>& scenes) {
    int bodies = 0;
    for (engine::Scene* scene : scenes) bodies += fieldOf(scene)->getWorld()->GetBodyCount();
    return bodies;
}

// As the director draws its running scene.
void drawScenes(engine::Renderer& renderer, const std::vector<engine::Scene*>& scenes) {
    engine::Director& director = engine::Director::shared();
    engine::RenderContext context(renderer);
    context.setVisibleArea(engine::Rect(engine::Vec2::ZERO, director.visibleSize()));
    renderer.beginFrame(director.frameSize(), director.visibleSize(), {0, 0, 0, 1});
    for (engine::Scene* scene : scenes) scene->visit(context, engine::AffineTransform::IDENTITY);
    renderer.endFrame();
    glFinish();
}

int quadsSubmitted(const std::vector<engine::Scene*>& scenes) {
    QuadRecorder recorder;
    drawScenes(recorder, scenes);
    int quads = 0;
    for (const QuadRecorder::Run& run : recorder.runs) quads += static_cast<int>(run.quads.size());
    return quads;
}

void FullFieldThroughDirector(benchmark::State& state) {
    Drawing* shared = ready(state);
    if (!shared) return;
    for (auto _ : state) {
        engine::Director::shared().drawScene();
        glFinish();
    }
    state.counters["bodies"] = bodiesOf({shared->fullField});
    state.counters["quads"] = shared->submittedQuads;
    state.counters["on_screen"] = shared->visibleQuads;
}

void OnScreenQuadsByHand(benchmark::State& state) {
    Drawing* shared = ready(state);
    if (!shared) return;
    bench::HandWrittenLoop loop;
    engine::Director& director = engine::Director::shared();
    for (auto _ : state) {
        loop.drawRuns(director.frameSize(), director.visibleSize(), shared->visibleRuns);
        glFinish();
    }
    state.counters["on_screen"] = shared->visibleQuads;
    state.counters["draw_calls"] = static_cast<double>(shared->visibleRuns.size());
}

void NormalFieldDrawn(benchmark::State& state) {
    Drawing* shared = ready(state);
    if (!shared) return;
    const std::vector<engine::Scene*> one{shared->normalFields.front()};
    for (auto _ : state) drawScenes(*shared->renderer, one);
    state.counters["bodies"] = bodiesOf(one);
    state.counters["quads"] = quadsSubmitted(one);
}

void LoadedFieldsDrawn(benchmark::State& state) {
    Drawing* shared = ready(state);
    if (!shared) return;
    for (auto _ : state) drawScenes(*shared->renderer, shared->normalFields);
    state.counters["bodies"] = bodiesOf(shared->normalFields);
    state.counters["quads"] = quadsSubmitted(shared->normalFields);
}

}  // namespace

BENCHMARK(FullFieldThroughDirector)->Unit(benchmark::kMicrosecond);
BENCHMARK(OnScreenQuadsByHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(NormalFieldDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadedFieldsDrawn)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"FullFieldThroughDirector", "OnScreenQuadsByHand"},
                                 {"LoadedFieldsDrawn", "NormalFieldDrawn"}});
}
