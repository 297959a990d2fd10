/*
 * Loads sprite sheets through SpriteFrameCache and checks the frames' geometry, the texels their
 * corners sample and the messages for faulty sheets. The parameterised tests run two sheet formats
 * at two content scales: rectangles in the atlas stay in pixels, while sizes and offsets are
 * divided by the scale. The frame and texture caches are shared by the whole process, so tests
 * that fill them empty them again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// The values index the array that cornerTexCoords fills, so their order has to match the order it
// writes.
enum Corner { BottomLeft, BottomRight, TopLeft, TopRight };

// The texel a corner's texture coordinate samples, half a texel inside the frame.
Color4B cornerTexel(const SpriteFrame& frame, Corner corner) {
    // The colour is read from the texture's own pixels, without drawing. The average of the four
    // corners gives the frame's centre, which tells for each corner which way is inwards.
    Tex2F corners[4];
    frame.cornerTexCoords(corners);
    const Texture2D& texture = *frame.texture();
    float centreU = 0, centreV = 0;
    for (const Tex2F& c : corners) {
        centreU += c.u / 4;
        centreV += c.v / 4;
    }
    const float x = corners[corner].u * texture.pixelsWide();
    const float y = corners[corner].v * texture.pixelsHigh();
    // Corner coordinates lie on the edges between texels, so a step of half a texel towards the
    // centre lands inside the frame. For a frame from 8 to 14, the low edge gives 8.5 and texel 8,
    // the high edge 13.5 and texel 13. Without the step the high edge would read texel 14, which
    // belongs to a neighbour.
    const int px = static_cast<int>(std::floor(x + (corners[corner].u < centreU ? 0.5f : -0.5f)));
    const int py = static_cast<int>(std::floor(y + (corners[corner].v < centreV ? 0.5f : -0.5f)));
    // Rows follow one another with four bytes a texel, red first. Widening py before the
    // multiplication keeps the index from being computed in int.
    const uint8_t* p =
        &texture.pixels()[(static_cast<std::size_t>(py) * texture.pixelsWide() + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct SheetCase {
    const char* file;
    float contentScale;
};

// Test listings show the case, not the struct's bytes (an address and padding, which change
// from run to run).
void PrintTo(const SheetCase& sheet, std::ostream* out) {
    *out << sheet.file << " at scale " << sheet.contentScale;
}

class SpriteSheets : public ::testing::TestWithParam<SheetCase> {
protected:
    // Set before the test body adds a sheet, because the expected sizes are the pixel sizes
    // divided by this scale.
    SpriteSheets() { TextureCache::shared().setContentScale(GetParam().contentScale); }
    // Runs after failed checks too, so the next test starts with empty caches and scale 1. The
    // lookup is a member and is still in place while this body runs.
    ~SpriteSheets() override {
        cache.removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        TextureCache::shared().setContentScale(1.0f);
    }
    float scale() const { return GetParam().contentScale; }

    ScopedFileLookup lookup{resourceFixture(""), {"sheets"}};
    SpriteFrameCache& cache = SpriteFrameCache::shared();
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Formats, SpriteSheets,
                         ::testing::Values(SheetCase{"format2.plist", 1.0f},
                                           SheetCase{"format2.plist", 2.0f},
                                           SheetCase{"format3.plist", 1.0f},
                                           SheetCase{"format3.plist", 2.0f}),
                         [](const ::testing::TestParamInfo<SheetCase>& test) {
                             // Test names may hold letters, digits and underscores, so the name is
                             // cut at the dot: "format2.plist" at scale 2 becomes
                             // "format2_scale2".
                             const std::string file = test.param.file;
                             return file.substr(0, file.find('.')) + "_scale" +
                                    std::to_string(static_cast<int>(test.param.contentScale));
                         });

// The atlas rectangle is the same at either scale; the other values are in points. At scale 2 the
// original size is 5 x 4, the offset (0.5, -0.5), and the trimmed rectangle 3 x 2 at (1.5, 0.5).
TEST_P(SpriteSheets, TrimmedFrameGeometryInPoints) {
    cache.addSpriteFramesWithFile(GetParam().file);
    SpriteFrame* frame = cache.spriteFrameByName("trimmed.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isRotated());
    EXPECT_EQ(frame->rectInPixels(), Rect(0, 0, 6, 4));
    EXPECT_EQ(frame->originalSize(), Size(10, 8) / scale());
    EXPECT_EQ(frame->offset(), Vec2(1, -1) / scale());
    // Centred in 10 x 8 the 6 x 4 rectangle starts at (2, 2); the offset moves it by (1, -1).
    EXPECT_EQ(frame->trimmedRect(), Rect(Vec2(3, 1) / scale(), Size(6, 4) / scale()));
}

// A rotated frame lies on its side in the atlas, so equal colours at the four corners mean that
// its coordinates turn it upright again. Four different colours let a mirrored or wrongly turned
// frame show up.
TEST_P(SpriteSheets, CornersSampleTheUprightPictureForPlainAndRotatedFrames) {
    cache.addSpriteFramesWithFile(GetParam().file);
    // Both frames are pictures whose upright quadrants are green | white over red | blue.
    for (const char* name : {"trimmed.png", "rotated.png"}) {
        SpriteFrame* frame = cache.spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(cornerTexel(*frame, BottomLeft), kRed) << name;
        EXPECT_EQ(cornerTexel(*frame, BottomRight), kBlue) << name;
        EXPECT_EQ(cornerTexel(*frame, TopLeft), kGreen) << name;
        EXPECT_EQ(cornerTexel(*frame, TopRight), kWhite) << name;
    }
}

TEST_P(SpriteSheets, RotatedFrameKeepsItsUprightSize) {
    cache.addSpriteFramesWithFile(GetParam().file);
    SpriteFrame* frame = cache.spriteFrameByName("rotated.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isRotated());
    // The rectangle gives the upright size, 4 x 6, although the frame covers 6 x 4 texels of the
    // atlas.
    EXPECT_EQ(frame->rectInPixels(), Rect(8, 0, 4, 6));
    EXPECT_EQ(frame->originalSize(), Size(4, 6) / scale());
    EXPECT_EQ(frame->trimmedRect(), Rect(Vec2(), Size(4, 6) / scale()));

    Tex2F corners[4];
    frame->cornerTexCoords(corners);
    // Stored on its side: 6 texels wide, 4 high, from (8, 0) in the 16 x 8 atlas.
    EXPECT_FLOAT_EQ(corners[BottomLeft].u, 8.0f / 16);
    // The upright height runs along u, from 8 to 14 of 16, and the width along v, from 0 to 4 of
    // 8. These are fractions of the texture, so the content scale doesn't change them.
    EXPECT_FLOAT_EQ(corners[BottomLeft].v, 0.0f);
    EXPECT_FLOAT_EQ(corners[TopRight].u, 14.0f / 16);
    EXPECT_FLOAT_EQ(corners[TopRight].v, 4.0f / 8);
}

TEST_P(SpriteSheets, AddingASheetTwiceKeepsTheSameFramesQuietly) {
    cache.addSpriteFramesWithFile(GetParam().file);
    SpriteFrame* first = cache.spriteFrameByName("trimmed.png");
    // Capturing starts after the first load, so the silence checked is that of the repeated one.
    // The same pointer shows that the frame was not replaced, which keeps frames already in use
    // valid.
    LogCapture log;
    cache.addSpriteFramesWithFile(GetParam().file);
    EXPECT_EQ(cache.spriteFrameByName("trimmed.png"), first);
    EXPECT_TRUE(log.lines.empty());
}

// The pointers are compared, so an alias has to be another name for one frame object, not an equal
// copy.
TEST(SpriteSheetAliases, Format3AliasesNameTheSameFrame) {
    ScopedFileLookup lookup(resourceFixture(""), {"sheets"});
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile("format3.plist");
    EXPECT_EQ(cache.spriteFrameByName("trimmed_alias.png"), cache.spriteFrameByName("trimmed.png"));
    cache.removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}

// The message gives the sheet and the entry at fault, down to the key path
// "frames.outside.png.frame" for a frame that reaches outside its texture.
TEST(SpriteSheetErrors, ProblemsAreLoggedWithSheetAndName) {
    ScopedFileLookup lookup(resourceFixture(""), {"sheets"});
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    const std::string sheets = resourceFixture("sheets/");
    const struct {
        const char* sheet;
        std::vector<std::string> message;
    } cases[] = {
        {"missing_texture.plist",
         {sheets + "missing_texture.plist", "\"absent.png\"", "no frames"}},
        {"outside.plist", {sheets + "outside.plist", "frames.outside.png.frame", "outside"}},
        {"animation9.plist", {"animation9.plist", "sprite sheet not found"}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        cache.addSpriteFramesWithFile(c.sheet);
        EXPECT_TRUE(log.has(c.message)) << c.sheet;
    }
    LogCapture log;
    // The frame refused in the loop must not have been stored. Asking with hasSpriteFrame tests
    // that; spriteFrameByName logs a missing name, as the next lines check.
    EXPECT_FALSE(cache.hasSpriteFrame("outside.png"));
    EXPECT_EQ(cache.spriteFrameByName("health_bar.png"), nullptr);
    EXPECT_TRUE(log.has({"\"health_bar.png\"", "not found"}));
    cache.removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}

// The texture has 4 x 2 texels of four bytes; at content scale 2 that makes a frame of 2 x 1
// points.
TEST(SpriteFrameBasics, AWholeTextureFrame) {
    Texture2D* texture =
        Texture2D::createWithPixels(std::vector<uint8_t>(4 * 2 * 4, 255), 4, 2, 2.0f);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture);
    EXPECT_EQ(frame->originalSize(), Size(2, 1));
    EXPECT_EQ(frame->trimmedRect(), Rect(0, 0, 2, 1));
    // One reference belongs to the pool and one to the frame. Draining gives up the pool's claims,
    // so neither pointer may be used afterwards.
    EXPECT_EQ(texture->referenceCount(), 2u);
    AutoreleasePool::current().drain();
}
