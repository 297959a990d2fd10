#include "engine/backends/gles2/FramePixels.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FramePixels readFramePixels(int width, int height) { return readFramePixels(0, 0, width, height); }

FramePixels readFramePixels(int x, int y, int width, int height) {
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row)
        std::memcpy(frame.rgba.data() + rowBytes * static_cast<std::size_t>(row),
                    bottomUp.data() + rowBytes * static_cast<std::size_t>(height - 1 - row),
                    rowBytes);
    return frame;
}

bool writePng(const FramePixels& frame, const char* path) {
    // The frame's alpha is whatever blending left in it; a screenshot shows what the eye
    // sees, so it keeps only colour.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(frame.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        rgb.insert(rgb.end(), frame.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   frame.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    // Runs capture many frames; a larger file written several times faster is the better trade.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr)) return true;
    log("Screenshot %s not written: %s", path, image.message);
    png_image_free(&image);
    return false;
}

}  // namespace engine
