#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "test_files_support.h"
#include "tests/support/EngineReset.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct PrefetchTest : ::testing::Test {
    void TearDown() override { resetEngine(); }
};

// A prefetched picture gives the texture a plain load gives, pixels, size and file alike, and
// like one it lets its pixels go after an upload, since it can decode them again.
TEST_F(PrefetchTest, APrefetchedPictureLoadsAsAPlainOne) {
    ScopedFileLookup lookup(resourceFixture("png"), {});
    const std::string path = resourceFixture("png/palette.png");
    Texture2D* plain = Texture2D::createWithPngFile(path, 2.0f);
    ASSERT_NE(plain, nullptr);
    TextureCache& cache = TextureCache::shared();
    cache.setContentScale(2.0f);
    cache.prefetchImage("palette.png");
    // Asked twice, decoded once.
    cache.prefetchImage("palette.png");
    Texture2D* prefetched = cache.addImage("palette.png");
    cache.setContentScale(1.0f);
    ASSERT_NE(prefetched, nullptr);
    EXPECT_EQ(prefetched->pixels(), plain->pixels());
    EXPECT_EQ(prefetched->contentSize(), plain->contentSize());
    EXPECT_EQ(prefetched->file(), path);
    EXPECT_EQ(cache.addImage("palette.png"), prefetched);
}

// A prefetch says nothing; the load that follows says what a plain load says.
TEST_F(PrefetchTest, ProblemsAreToldByTheLoadNotByThePrefetch) {
    ScopedFileLookup lookup(resourceFixture("png"), {});
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {{"truncated.png", "damaged PNG"}, {"not_a_picture.png", "not a readable PNG"}};
    for (const auto& c : cases) {
        LogCapture log;
        TextureCache::shared().prefetchImage(c.file);
        TextureCache::shared().prefetchImage("absent.png");
        EXPECT_TRUE(log.lines.empty()) << c.file;
        EXPECT_EQ(TextureCache::shared().addImage(c.file), nullptr) << c.file;
        EXPECT_TRUE(log.has({resourceFixture("png/") + c.file, c.reason})) << c.file;
    }
}

// A sheet's picture decodes ahead; adding the sheet then makes the same frames.
TEST_F(PrefetchTest, ASheetsPictureIsPrefetchedFromItsMetadata) {
    ScopedFileLookup lookup(resourceFixture("sheets"), {});
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    LogCapture log;
    frames.prefetchSpriteFrames("format2.plist");
    frames.prefetchSpriteFrames("absent.plist");
    EXPECT_TRUE(log.lines.empty());
    frames.addSpriteFramesWithFile("format2.plist");
    EXPECT_NE(TextureCache::shared().textureForKey(resourceFixture("sheets/atlas.png")), nullptr);
    // Dropped unused, a prefetch is waited for and forgotten.
    TextureCache::shared().prefetchImage("atlas.png");
    TextureCache::shared().removeAllTextures();
    EXPECT_EQ(TextureCache::shared().textureForKey(resourceFixture("sheets/atlas.png")), nullptr);
}

}  // namespace
