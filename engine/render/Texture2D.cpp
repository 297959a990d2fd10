#include "engine/render/Texture2D.h"

#include <png.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
// Larger than any texture a GLES2 device takes; a damaged header must not make us allocate
// gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
}  // namespace

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                                       float contentScale) {
    ENGINE_ASSERT(pixelsWide > 0 && pixelsHigh > 0 && contentScale > 0.0f);
    ENGINE_ASSERT(rgba.size() == static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    auto* texture = new Texture2D();
    texture->rgba = std::move(rgba);
    texture->width = pixelsWide;
    texture->height = pixelsHigh;
    texture->scale = contentScale;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPngFile(const std::string& fullPath, float contentScale) {
    const auto bytes = FileUtils::shared().readFile(fullPath);
    if (!bytes) return nullptr;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        log("%s: not a readable PNG picture (%s)", fullPath.c_str(), image.message);
        return nullptr;
    }
    if (image.width > kMaxSide || image.height > kMaxSide) {
        log("%s: picture of %u x %u pixels is larger than %u on a side", fullPath.c_str(),
            image.width, image.height, kMaxSide);
        png_image_free(&image);
        return nullptr;
    }
    // Every colour type, bit depth and palette comes out as 8-bit RGBA, rows top-down.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        log("%s: damaged PNG picture (%s)", fullPath.c_str(), image.message);
        return nullptr;
    }
    return createWithPixels(std::move(rgba), static_cast<int>(image.width),
                            static_cast<int>(image.height), contentScale);
}

}  // namespace engine
