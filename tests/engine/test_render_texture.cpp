/*
 * Loads PNG files, some of them fixtures and some assembled here byte by byte, and checks the
 * pixels, sizes, log entries and cached pointers that come of it. The byte helpers build on one
 * another: big-endian numbers and a CRC make a chunk, and three chunks make a picture. A refused
 * file has to give a null texture as well as a log entry with its path and the reason. The texture
 * cache is shared state, so the test that fills it empties it again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Pixels take four bytes and rows follow one another without padding: pixel (15, 7) of a texture
// 16 wide starts at byte (7 * 16 + 15) * 4 = 508. Both coordinates have to lie inside the texture.
Color4B pixelAt(const Texture2D& texture, int x, int y) {
    const uint8_t* p =
        &texture.pixels()[(static_cast<std::size_t>(y) * texture.pixelsWide() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult sameColour(const Color4B& actual, const Color4B& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // The channels are turned into int because a byte-sized value would be streamed as a
    // character.
    return ::testing::AssertionFailure() << "got " << int(actual.r) << "," << int(actual.g) << ","
                                         << int(actual.b) << "," << int(actual.a);
}

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is mixed in just when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data. `type` must have
// at least four characters.
void appendChunk(Bytes& out, const char* type, const Bytes& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian(out, crc32(typed));
}

// A well-formed 68-byte greyscale PNG whose header claims `width` x `height`: its data
// inflates to two pixels.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    // The size stays the same whatever is claimed, as each side takes four bytes: 8 for the
    // signature, 25 for IHDR, 23 for IDAT and 12 for IEND make 68.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, not interlaced
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", {0x78, 0x9c, 0x63, 0xf4, 0x65, 0x00, 0x00, 0x00, 0xa0, 0x00, 0x4f});
    appendChunk(png, "IEND", {});
    return png;
}
}  // namespace

// Straight means that colour is not multiplied by alpha: 10, 20, 30 at alpha 40 stay as they are.
// Grey is repeated in three channels, and a picture without alpha becomes opaque.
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
        // A capture for each file keeps an earlier file's message from satisfying this check.
        LogCapture log;
        const std::string path = resourceFixture("png/") + c.file;
        EXPECT_EQ(Texture2D::createWithPngFile(path, 1.0f), nullptr) << c.file;
        EXPECT_TRUE(log.has({path, c.reason})) << c.file;
    }
}

// Either side alone can break the limit, as 4097 x 1 and 1 x 100000 show. 4096 x 4096 is just
// within it, so that case gets as far as the comparison of 16,777,216 claimed pixels with the
// file's 68 bytes.
TEST(PngTexture, AHeaderClaimingMoreThanADeviceHoldsOrTheFileCarriesIsRefusedByName) {
    const struct {
        std::uint32_t width, height;
        const char* reason;
    } cases[] = {
        {16384, 16384, "16384 x 16384 pixels is larger than 4096 on a side"},
        {4097, 1, "larger than 4096 on a side"},
        {1, 100000, "larger than 4096 on a side"},
        {4096, 4096, "68 bytes cannot hold 4096 x 4096 pixels"},
    };
    TempDir folder;
    for (const auto& c : cases) {
        const std::string path = folder.file("claims.png");
        const Bytes png = pngClaiming(c.width, c.height);
        ASSERT_EQ(png.size(), 68u);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded below.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        LogCapture log;
        EXPECT_EQ(engine::Texture2D::createWithPngFile(path, 1.0f), nullptr) << c.reason;
        EXPECT_TRUE(log.has({path, c.reason})) << c.reason;
    }
}

// At scale 2 a picture of 16 x 8 pixels measures 8 x 4 points. pixelAt still counts in pixels, so
// (15, 7) is the far corner.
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
    // The key is the full path that the lookup found, not the short name that was asked for.
    EXPECT_EQ(cache.textureForKey(resourceFixture("sheets/atlas.png")), first);
    int count = 0;
    cache.forEachTexture([&](Texture2D&) { ++count; });
    // This count holds only if the shared cache was empty when the test began.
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
