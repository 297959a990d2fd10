/*
 * Checks the PNG writer by reading its files back, once with libpng directly and once through the
 * engine's texture loader. The remaining test expects a plain false for a path that cannot be
 * written.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "engine/backends/gles2/FramePixels.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(PngWriter, WritesColourAndDropsAlpha) {
    engine::FramePixels frame;
    frame.width = 2;
    frame.height = 1;
    // The first pixel has alpha 0 but must keep 10, 20, 30: alpha is left out, not multiplied in.
    frame.rgba = {10, 20, 30, 0, 200, 100, 50, 255};
    const std::string path =
        (std::filesystem::temp_directory_path() / "brinefall-png-test.png").string();
    ASSERT_TRUE(engine::writePng(frame, path.c_str()));

    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified reader needs a zeroed structure with its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, here 2 pixels of 3 bytes.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{10, 20, 30, 200, 100, 50}));
    std::filesystem::remove(path);
}

TEST(PngWriter, UnwritablePathFails) {
    engine::FramePixels frame;
    frame.width = frame.height = 1;
    frame.rgba = {0, 0, 0, 255};
    EXPECT_FALSE(engine::writePng(frame, "/nonexistent-folder/shot.png"));
}

TEST(PngWriter, APictureAtTheSideLimitCompressedAsFarAsDeflateGoesReadsBack) {
    TempDir folder;
    const std::string path = folder.file("black.png");
    const int width = engine::Texture2D::kDefaultMaxSide;
    const int height = 128;
    engine::FramePixels black{
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
    ASSERT_TRUE(engine::writePng(black, path.c_str()));
    engine::Texture2D* texture = engine::Texture2D::createWithPngFile(path, 1.0f);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), width);
    EXPECT_EQ(texture->pixels()[0], 0);
    engine::AutoreleasePool::current().drain();
}

}  // namespace
