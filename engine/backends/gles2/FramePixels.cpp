#include "engine/backends/gles2/FramePixels.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FramePixels readFramePixels(int width, int height) { return readFramePixels(0, 0, width, height); }

// A frame may be 16384 pixels a side (1 GiB): it is read once, turned top-down in place and
// written a row at a time, so that a screenshot holds one frame's pixels and a row.
FramePixels readFramePixels(int x, int y, int width, int height) {
    FramePixels frame;
    frame.width = width;
    frame.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    frame.rgba.resize(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    std::vector<std::uint8_t> row(rowBytes);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = frame.rgba.data() + rowBytes * static_cast<std::size_t>(top);
        std::uint8_t* lower = frame.rgba.data() + rowBytes * static_cast<std::size_t>(bottom);
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
    return frame;
}

namespace {
void failWrite(png_structp png, png_const_charp message) {
    log("%s", message);
    png_longjmp(png, 1);
}

void warnWrite(png_structp, png_const_charp) {}
}  // namespace

bool writePng(const FramePixels& frame, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        log("Screenshot %s not written: %s", path, std::strerror(errno));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failWrite, warnWrite);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile: libpng leaves by longjmp on failure.
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                     static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Runs capture many frames; a larger file written several times faster is the better
        // trade.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(png, info);
        // The frame's alpha is whatever blending left in it; a screenshot shows what the eye
        // sees, so libpng drops the fourth byte of each pixel.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int row = 0; row < frame.height; ++row) png_write_row(png, frame.at(0, row));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) written = false;
    if (!written) {
        log("Screenshot %s not written", path);
        std::remove(path);
    }
    return written;
}

}  // namespace engine
