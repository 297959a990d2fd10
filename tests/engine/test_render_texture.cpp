#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
Color4B pixelAt(const Texture2D& texture, int x, int y) {
    const uint8_t* p =
        &texture.pixels()[(static_cast<std::size_t>(y) * texture.pixelsWide() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult sameColour(const Color4B& actual, const Color4B& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << int(actual.r) << "," << int(actual.g) << ","
                                         << int(actual.b) << "," << int(actual.a);
}
}  // namespace

TEST(PngTexture, EveryColourTypeBecomesStraightRgba) {
    ScopedFileLookup lookup(resourceFixture("png"), {});
    const struct {
        const char* file;
        Color4B expected;
    } cases[] = {
        {"rgba.png", {10, 20, 30, 40}},       {"rgb.png", {10, 20, 30, 255}},
        {"grey.png", {77, 77, 77, 255}},      {"grey_alpha.png", {77, 77, 77, 128}},
        {"grey16.png", {255, 255, 255, 255}}, {"palette.png", {200, 100, 50, 64}},
    };
    for (const auto& c : cases) {
        Texture2D* texture = Texture2D::createWithPngFile(resourceFixture("png/") + c.file, 1.0f);
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->pixelsWide(), 2) << c.file;
        EXPECT_EQ(texture->pixelsHigh(), 1) << c.file;
        EXPECT_TRUE(sameColour(pixelAt(*texture, 0, 0), c.expected)) << c.file;
    }
}

TEST(PngTexture, BadFilesAreNamedWithTheReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"truncated.png", "damaged PNG"},
        {"not_a_picture.png", "not a readable PNG"},
        {"absent.png", "cannot be opened"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const std::string path = resourceFixture("png/") + c.file;
        EXPECT_EQ(Texture2D::createWithPngFile(path, 1.0f), nullptr) << c.file;
        EXPECT_TRUE(log.has({path, c.reason})) << c.file;
    }
}

TEST(PngTexture, SizeInPointsFollowsTheContentScale) {
    ScopedFileLookup lookup(resourceFixture("sheets"), {});
    Texture2D* texture = Texture2D::createWithPngFile(resourceFixture("sheets/atlas.png"), 2.0f);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->contentSize(), Size(8, 4));
    EXPECT_TRUE(sameColour(pixelAt(*texture, 0, 0), {0, 255, 0, 255}));
    EXPECT_TRUE(sameColour(pixelAt(*texture, 15, 7), {0, 0, 0, 0}));
}

TEST(TextureCacheTest, LoadsEachFileOnceThroughTheLookup) {
    ScopedFileLookup lookup(resourceFixture(""), {"sheets"});
    TextureCache& cache = TextureCache::shared();
    Texture2D* first = cache.addImage("atlas.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage("atlas.png"), first);
    EXPECT_EQ(cache.textureForKey(resourceFixture("sheets/atlas.png")), first);
    int count = 0;
    cache.forEachTexture([&](Texture2D&) { ++count; });
    EXPECT_EQ(count, 1);

    LogCapture log;
    EXPECT_EQ(cache.addImage("Images/absent.png"), nullptr);
    EXPECT_TRUE(log.has({"Images/absent.png", "picture not found"}));
    cache.removeAllTextures();
    EXPECT_EQ(cache.textureForKey(resourceFixture("sheets/atlas.png")), nullptr);
}

TEST(BlendFunctions, NormalAndAdditive) {
    EXPECT_EQ(BlendFunc::NORMAL, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(BlendFunc::ADDITIVE, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    EXPECT_EQ(BlendFunc(), BlendFunc::NORMAL);
}
