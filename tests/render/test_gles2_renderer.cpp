/*
 * Drives the GLES2 renderer in a real 64 x 64 offscreen context and judges it by pixels read back,
 * draw call counts and the GL names still alive. The fixture opens context, framebuffer and
 * renderer together; helpers build quads and a red-over-blue picture whose orientation is easy to
 * check. Tests of a lost context drop the framebuffer and context, make new ones and then call
 * reloadResources, in that order, while the renderer object itself lives on. The texture cache and
 * autorelease pool are shared by the whole process, so the tests empty them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/render/OffscreenGl.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::BlendFunc;
using engine::Color3B;
using engine::Quad;
using engine::Vec2;
using rendertest::colourAtPoint;
using rendertest::colourNear;

// Frame and visible area are both this size in most tests, which makes one point one pixel.
constexpr int kSide = 64;
const engine::Size kFrame(kSide, kSide);
const engine::Color4F kBlack(0, 0, 0, 1);

// A square quad of `side` points with its bottom-left corner at `origin`, sampling the whole
// texture upright.
Quad square(const Vec2& origin, float side, const engine::Color4B& colour = {}) {
    Quad quad;
    // Texture rows are stored top first, so v is 1 along the bottom edge and 0 along the top.
    quad.bottomLeft = {origin, colour, {0, 1}};
    quad.bottomRight = {origin + Vec2(side, 0), colour, {1, 1}};
    quad.topLeft = {origin + Vec2(0, side), colour, {0, 0}};
    quad.topRight = {origin + Vec2(side, side), colour, {1, 0}};
    return quad;
}

// 2 x 2 pixels: top row red, bottom row blue.
const std::vector<std::uint8_t> kRedOverBlue = {255, 0, 0,   255, 255, 0, 0,   255,
                                                0,   0, 255, 255, 0,   0, 255, 255};

// Each call makes a separate texture, so two results hold the same picture but do not count as the
// same texture for batching.
engine::Texture2D* redOverBlue() {
    return engine::Texture2D::createWithPixels(kRedOverBlue, 2, 2, 1.0f);
}

// The same picture as a PNG file, and a texture read from it.
void writeRedOverBlue(const std::string& path) {
    // ASSERT needs a function returning void and leaves only this one. The failure is recorded,
    // but the caller carries on and must check what it loads.
    ASSERT_TRUE(engine::writePng({2, 2, kRedOverBlue}, path.c_str()));
}

engine::Texture2D* redOverBlueFromFile(const std::string& path) {
    writeRedOverBlue(path);
    return engine::Texture2D::createWithPngFile(path, 1.0f);
}

// GL answers true only for a name that has been bound as a texture and not deleted, and only a
// current context can be asked.
bool isGlTexture(std::uint32_t name) { return glIsTexture(name) == GL_TRUE; }

class Gles2RendererTest : public ::testing::Test {
protected:
    void SetUp() override { gl.open(kSide, kSide); }
    // The test textures are autoreleased.
    void TearDown() override { engine::AutoreleasePool::current().drain(); }

    // Reads the framebuffer anew on each call, so it shows the latest frame. y counts upwards: 60
    // is near the top, 4 near the bottom.
    engine::Color4B at(float x, float y) const {
        return colourAtPoint(gl.target->read(), Vec2(x, y), kSide);
    }

    // One frame of `texture` over the whole target, on a grey ground.
    void drawWhole(engine::Texture2D* texture) {
        const Quad quad = square(Vec2(0, 0), kSide);
        // Grey differs from red, blue and black, so a picture left undrawn can be told from one
        // drawn wrongly.
        gl.renderer->beginFrame(kFrame, kFrame, {0.5f, 0.5f, 0.5f, 1.0f});
        gl.renderer->drawQuads(texture, BlendFunc::NORMAL, &quad, 1);
        gl.renderer->endFrame();
    }

    void expectRedOverBlue(const char* when) {
        // Both points lie far from the seam at y = 32, where filtering could mix the two rows.
        EXPECT_TRUE(colourNear(at(32, 60), {255, 0, 0})) << when;
        EXPECT_TRUE(colourNear(at(32, 4), {0, 0, 255})) << when;
    }

    // The old context goes away with the renderer's objects in it; a new one takes its place.
    void loseContext() {
        // The framebuffer goes first, while the context that holds its GL objects still exists.
        // The renderer keeps names from the old context until reloadResources replaces them.
        gl.target.reset();
        gl.context.reset();
    }
    // Leaves the new framebuffer bound for the draws that follow. The renderer is not touched: the
    // test itself must call reloadResources afterwards. A failed ASSERT here leaves only this
    // function.
    void newContext() {
        gl.context = engine::EglOffscreenContext::create();
        ASSERT_TRUE(gl.context);
        gl.target = engine::OffscreenFramebuffer::create(kSide, kSide);
        ASSERT_TRUE(gl.target);
        gl.target->bind();
    }

    rendertest::OffscreenGl gl;
};

TEST_F(Gles2RendererTest, ConsecutiveQuadsShareADrawCallUntilTextureOrBlendChanges) {
    engine::Texture2D* first = redOverBlue();
    engine::Texture2D* second = redOverBlue();
    // Every submission carries 120 quads, so the first case expects 240 quads in a single draw
    // call.
    const std::vector<Quad> field(120, square(Vec2(0, 0), 4));
    const struct {
        const char* what;
        std::vector<std::pair<engine::Texture2D*, BlendFunc>> submissions;
        unsigned drawCalls;
    } cases[] = {
        {"one texture, one blend", {{first, BlendFunc::NORMAL}, {first, BlendFunc::NORMAL}}, 1},
        {"texture changes",
         {{first, BlendFunc::NORMAL}, {second, BlendFunc::NORMAL}, {first, BlendFunc::NORMAL}},
         3},
        {"blend changes", {{first, BlendFunc::NORMAL}, {first, BlendFunc::ADDITIVE}}, 2},
        {"untextured between",
         {{first, BlendFunc::NORMAL}, {nullptr, BlendFunc::NORMAL}, {first, BlendFunc::NORMAL}},
         3},
    };
    for (const auto& c : cases) {
        gl.renderer->beginFrame(kFrame, kFrame, kBlack);
        for (const auto& [texture, blend] : c.submissions)
            gl.renderer->drawQuads(texture, blend, field.data(), field.size());
        gl.renderer->endFrame();
        // Read after endFrame, so the count covers the whole frame including its last batch.
        EXPECT_EQ(gl.renderer->drawCallsLastFrame(), c.drawCalls) << c.what;
    }
}

TEST_F(Gles2RendererTest, TextureRowsRunTopDownAndUploadOnce) {
    engine::Texture2D* texture = redOverBlue();
    const Quad quad = square(Vec2(0, 0), kSide);
    std::uint32_t uploadedName = 0;
    for (int frame = 0; frame < 2; ++frame) {
        gl.renderer->beginFrame(kFrame, kFrame, kBlack);
        gl.renderer->drawQuads(texture, BlendFunc::NORMAL, &quad, 1);
        gl.renderer->endFrame();
        // The name from the first frame is the reference. A different one after the second frame
        // would mean that the texture had been uploaded again.
        if (frame == 0) uploadedName = texture->backendName();
        EXPECT_EQ(texture->backendName(), uploadedName);
    }
    EXPECT_TRUE(colourNear(at(32, 60), {255, 0, 0}));
    EXPECT_TRUE(colourNear(at(32, 4), {0, 0, 255}));
}

TEST_F(Gles2RendererTest, VertexColourTintsAndBlendsWithStraightAlpha) {
    // Grey covers everything, red the lower left quarter and green the upper right. Half red gives
    // 255 * 128/255 + 100 * 127/255 = 178 in red and 50 in the other channels; green adds up to
    // 300 and stops at 255. The point (48, 16) lies under grey alone.
    const Quad grey = square(Vec2(0, 0), kSide, {100, 100, 100, 255});
    const Quad halfRed = square(Vec2(0, 0), kSide / 2, {255, 0, 0, 128});
    const Quad addGreen = square(Vec2(kSide / 2, kSide / 2), kSide / 2, {0, 200, 0, 255});
    gl.renderer->beginFrame(kFrame, kFrame, kBlack);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &grey, 1);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &halfRed, 1);
    gl.renderer->drawQuads(nullptr, BlendFunc::ADDITIVE, &addGreen, 1);
    gl.renderer->endFrame();
    EXPECT_TRUE(colourNear(at(16, 16), {178, 50, 50}));    // red over grey at half alpha
    EXPECT_TRUE(colourNear(at(48, 48), {100, 255, 100}));  // green added, clamped
    EXPECT_TRUE(colourNear(at(48, 16), {100, 100, 100}));
}

TEST_F(Gles2RendererTest, VisibleAreaScalesByHeightFromTheBottomLeft) {
    // 64 x 64 pixels showing a 32-point-high area: one point is two pixels.
    const Quad corner = square(Vec2(0, 0), 8, {255, 255, 255, 255});
    gl.renderer->beginFrame(kFrame, engine::Size(32, 32), kBlack);
    gl.renderer->drawQuads(nullptr, BlendFunc::NORMAL, &corner, 1);
    gl.renderer->endFrame();
    const engine::FramePixels frame = gl.target->read();
    // Eight points are sixteen pixels: columns 0 to 15 and, with rows counted from the top, rows
    // 48 to 63. (15, 48) is therefore the square's top right pixel, and (16, 47) is the first one
    // diagonally outside it. Both are compared exactly, without tolerance, so a shift of one pixel
    // fails.
    EXPECT_EQ(frame.at(15, kSide - 16)[0], 255);  // last pixel of the 8-point square
    EXPECT_EQ(frame.at(16, kSide - 17)[0], 0);
}

TEST_F(Gles2RendererTest, FilePixelsAreLetGoOnceUploadedAndReadAgainAfterTheContextIsLost) {
    TempDir folder;
    engine::Texture2D* fromFile = redOverBlueFromFile(folder.file("picture.png"));
    engine::Texture2D* fromPixels = redOverBlue();
    ASSERT_TRUE(fromFile);
    // Both textures are made before any loss. The second is first drawn in the context that
    // replaced the first one, and then goes through a loss of its own.
    const struct {
        engine::Texture2D* texture;
        bool keepsPixels;  // pixels handed in have no file to come back from
    } cases[] = {{fromFile, false}, {fromPixels, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepsPixels ? "from pixels" : "from a file");
        drawWhole(c.texture);
        expectRedOverBlue("first context");
        // A texture from a file can drop its copy in memory after upload because the file can be
        // read again; one made from pixels must keep them.
        EXPECT_EQ(c.texture->pixels().empty(), !c.keepsPixels);

        loseContext();
        newContext();
        ASSERT_TRUE(gl.renderer->reloadResources());
        // Being bound to no renderer is what makes the next draw upload the texture again. For the
        // file texture that draw reads the picture from disk, so the file must still be in the
        // folder.
        EXPECT_EQ(c.texture->boundRenderer(), nullptr);
        drawWhole(c.texture);
        expectRedOverBlue("after the loss");
        EXPECT_EQ(c.texture->pixels().empty(), !c.keepsPixels);
    }
}

TEST_F(Gles2RendererTest, TheCacheHandsEveryTextureToItsRendererAsItIsLoaded) {
    TempDir folder;
    engine::TextureCache& cache = engine::TextureCache::shared();
    const std::string before = folder.file("before.png"), after = folder.file("after.png");
    writeRedOverBlue(before);
    writeRedOverBlue(after);
    engine::Texture2D* loadedBefore = cache.addImageAtFullPath(before);
    ASSERT_TRUE(loadedBefore);
    // With no renderer set on the cache, nothing has been uploaded yet and the pixels are still
    // held.
    EXPECT_FALSE(loadedBefore->pixels().empty());

    // Setting the renderer also hands over textures already in the cache, not just those loaded
    // later; the loop below expects the same state of both.
    cache.setRenderer(gl.renderer.get());
    engine::Texture2D* loadedAfter = cache.addImageAtFullPath(after);
    ASSERT_TRUE(loadedAfter);
    for (engine::Texture2D* texture : {loadedBefore, loadedAfter}) {
        EXPECT_EQ(texture->boundRenderer(), gl.renderer.get());
        EXPECT_TRUE(texture->pixels().empty());  // uploaded before any draw
        drawWhole(texture);
        expectRedOverBlue(texture->file().c_str());
    }
    // The cache outlives this test but the renderer does not, so the cache must drop its pointer
    // before the fixture goes.
    cache.setRenderer(nullptr);
    cache.removeAllTextures();
}

TEST_F(Gles2RendererTest, APictureThatCannotComeBackAfterALossIsNotDrawnAndNamed) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
        const char* logged;
    } cases[] = {
        {"file removed", [](const std::string& path) { std::filesystem::remove(path); },
         "cannot be read again"},
        {"file replaced by a larger picture",
         [](const std::string& path) {
             // A valid picture of 4 x 1 pixels, 16 bytes of RGBA, that differs only in size and
             // content. It can be read without trouble, so it is the change of size that has to be
             // noticed.
             ASSERT_TRUE(
                 engine::writePng({4, 1, std::vector<std::uint8_t>(16, 255)}, path.c_str()));
         },
         "now 4 x 1 pixels, was 2 x 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const std::string path = folder.file("picture.png");
        engine::Texture2D* texture = redOverBlueFromFile(path);
        ASSERT_TRUE(texture);
        drawWhole(texture);
        // The file changes after the first draw, when the pixels in memory are already gone and
        // the file is the only source left.
        c.change(path);
        loseContext();
        newContext();
        ASSERT_TRUE(gl.renderer->reloadResources());

        LogCapture log;
        // Two frames, so the picture must stay undrawn on later attempts as well as on the first.
        for (int frame = 0; frame < 2; ++frame) drawWhole(texture);
        EXPECT_TRUE(log.has({path, c.logged}));
        EXPECT_TRUE(colourNear(at(32, 60), {128, 128, 128}));  // the ground, not a black square
    }
}

TEST_F(Gles2RendererTest, ATextureThatDiesFreesItsGlName) {
    TempDir folder;
    const std::string path = folder.file("cached.png");
    writeRedOverBlue(path);
    engine::TextureCache& cache = engine::TextureCache::shared();
    const struct {
        const char* how;
        std::function<engine::Texture2D*()> make;
        // Must drop every reference to the texture. In the first case the pool holds the only one;
        // in the second the cache holds another, so both have to let go.
        std::function<void()> letGo;
    } cases[] = {
        {"released by its last holder", [] { return redOverBlue(); },
         [] { engine::AutoreleasePool::current().drain(); }},
        {"removed from the texture cache", [&] { return cache.addImageAtFullPath(path); },
         [&] {
             engine::AutoreleasePool::current().drain();  // the cache holds it alone
             cache.removeAllTextures();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Texture2D* texture = c.make();
        ASSERT_TRUE(texture);
        drawWhole(texture);
        // Copied now because the texture no longer exists after letGo and cannot be asked.
        const std::uint32_t name = texture->backendName();
        // Shows that the name was alive beforehand; otherwise its absence afterwards would prove
        // nothing.
        ASSERT_TRUE(isGlTexture(name));
        c.letGo();
        EXPECT_FALSE(isGlTexture(name));
    }
}

TEST_F(Gles2RendererTest, ARendererThatGoesAwayFreesItsNamesAndTexturesUploadAgain) {
    engine::Texture2D* texture = redOverBlue();
    texture->retain();  // as a cache would
    drawWhole(texture);
    const std::uint32_t name = texture->backendName();
    // The context stays current while the renderer is destroyed, so its GL names can be deleted
    // and then asked about.
    gl.renderer.reset();
    EXPECT_FALSE(isGlTexture(name));
    EXPECT_EQ(texture->boundRenderer(), nullptr);

    gl.renderer = engine::Gles2Renderer::create();
    ASSERT_TRUE(gl.renderer);
    drawWhole(texture);
    expectRedOverBlue("in the next renderer");
    // Balances the retain above; the pool's own reference goes when TearDown drains it.
    texture->release();
}

// The GL objects alive in the current context, found by asking GL about every small name.
struct LiveObjects {
    int textures = 0, buffers = 0, programs = 0, shaders = 0;
    bool operator==(const LiveObjects& other) const {
        return textures == other.textures && buffers == other.buffers &&
               programs == other.programs && shaders == other.shaders;
    }
};

std::ostream& operator<<(std::ostream& out, const LiveObjects& live) {
    return out << live.textures << " textures, " << live.buffers << " buffers, " << live.programs
               << " programs, " << live.shaders << " shaders";
}

// Counts the names from 1 to 1023 that GL knows, which relies on the driver giving out small
// numbers. Name 0 is skipped because it never stands for an object. Asking about an unused name
// raises no GL error, so the scan does not disturb a later glGetError.
LiveObjects liveObjects() {
    LiveObjects live;
    for (GLuint name = 1; name < 1024; ++name) {
        live.textures += glIsTexture(name) == GL_TRUE;
        live.buffers += glIsBuffer(name) == GL_TRUE;
        live.programs += glIsProgram(name) == GL_TRUE;
        live.shaders += glIsShader(name) == GL_TRUE;
    }
    return live;
}

// A host that reports its surface again and keeps its context: each reload replaces the
// renderer's objects, and the old ones go.
TEST_F(Gles2RendererTest, ASurfaceReportedAgainOnALiveContextLeavesNoObjectsBehind) {
    engine::Texture2D* texture = redOverBlue();
    drawWhole(texture);
    const LiveObjects before = liveObjects();
    // The test's picture alone would make one texture. Finding more shows that the scan also sees
    // objects the test did not make.
    ASSERT_GT(before.textures, 1);
    // Repeating it makes a small leak plain: one object left behind by each reload would raise the
    // count by twenty.
    for (int report = 0; report < 20; ++report) {
        ASSERT_TRUE(gl.renderer->reloadResources());
        drawWhole(texture);
    }
    EXPECT_EQ(liveObjects(), before);
    expectRedOverBlue("after the reports");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Gles2RendererTest, AFailedRebuildIsReportedAndDrawsNothingUntilALaterOneSucceeds) {
    engine::Texture2D* texture = redOverBlue();
    drawWhole(texture);
    // No new context follows yet, so the rebuild below has nothing to create its objects in and
    // must answer false.
    loseContext();
    {
        LogCapture log;
        EXPECT_FALSE(gl.renderer->reloadResources());
        EXPECT_TRUE(log.has({"GLES2", "no graphics context is current"}));
        EXPECT_TRUE(log.has({"GLES2", "could not be rebuilt"}));
        drawWhole(texture);  // no context and no program: nothing happens, nothing breaks
    }
    newContext();
    // The same renderer object recovers: a failed rebuild must leave it in a state from which a
    // later call can start over.
    ASSERT_TRUE(gl.renderer->reloadResources());
    drawWhole(texture);
    expectRedOverBlue("after the later rebuild");
}

}  // namespace
