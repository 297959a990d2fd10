#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Teardown.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"
#include "engine/view/View.h"

namespace scenetest {

// Keeps every quad the scene submits, with the texture and blend it came with.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        engine::Texture2D* texture;
        engine::BlendFunc blend;
        engine::Quad quad;
    };

    void beginFrame(const engine::Size&, const engine::Size&, const engine::Color4F&) override {
        draws.clear();
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc& blend,
                   const engine::Quad* quads, std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i) draws.push_back({texture, blend, quads[i]});
    }
    void endFrame() override {}
    bool reloadResources() override { return true; }

    std::vector<Draw> draws;
};

// A director with a 480 x 320 point view (or another frame), drawing into a recorder; every
// engine singleton is reset afterwards so that tests do not see each other.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { useFrame(480, 320); }

    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::tearDownEngine();
        engine::AutoreleasePool::current().drain();
    }

    void useFrame(float width, float height) {
        view.setFrameSize(engine::Size(width, height));
        view.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        director().setView(&view);
        director().setRenderer(&recorder);
    }

    static engine::Director& director() { return engine::Director::shared(); }

    // Runs one frame of `dt` seconds.
    static void frame(float dt = 1.0f / 60.0f) { director().mainLoop(dt); }

    // Collects log lines until the test ends.
    void captureLog() {
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    engine::View view;
    RecordingRenderer recorder;
    std::vector<std::string> logLines;
};

// A blank texture of the given size in pixels.
inline engine::Texture2D* makeTexture(int width, int height, float contentScale = 1.0f) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    return engine::Texture2D::createWithPixels(std::move(pixels), width, height, contentScale);
}

// A frame covering the whole of a new texture.
inline engine::SpriteFrame* makeFrame(int width, int height) {
    return engine::SpriteFrame::createWithTexture(makeTexture(width, height));
}

}  // namespace scenetest
