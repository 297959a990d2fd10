/*
 * Creates GL textures from RGBA8 pixels. createTexture sets up the texture and upload fills it,
 * sending RGBA8888 as it is and having the other formats packed into 16 bits per pixel first. The
 * new texture stays bound to the active unit, and the unpack alignment stays at 1.
 */
#include "GlTexture.h"

#include <vector>

namespace engine {

namespace {

// The nearest value of `bits` bits to an 8-bit channel.
std::uint16_t channel(std::uint8_t value, int bits) {
    const int top = (1 << bits) - 1;
    // Adding 127 rounds to nearest instead of down: with 5 bits, 5 gives (155 + 127) / 255 = 1 and
    // 4 gives 251 / 255 = 0, while 255 gives exactly 31.
    return static_cast<std::uint16_t>((value * top + 127) / 255);
}

// RGBA8 pixels packed into 16 bits each, as GL's 16-bit types read them.
std::vector<std::uint16_t> packed(const std::uint8_t* rgba, std::size_t pixels,
                                  PixelFormat format) {
    std::vector<std::uint16_t> out(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = rgba + i * 4;
        // Red takes the highest bits: opaque red becomes 0xF800 in RGB565, which drops alpha, and
        // 0xF00F in the 4-bit layout.
        out[i] = format == PixelFormat::RGB565
                     ? static_cast<std::uint16_t>(channel(p[0], 5) << 11 | channel(p[1], 6) << 5 |
                                                  channel(p[2], 5))
                     : static_cast<std::uint16_t>(channel(p[0], 4) << 12 | channel(p[1], 4) << 8 |
                                                  channel(p[2], 4) << 4 | channel(p[3], 4));
    }
    return out;
}

void upload(int width, int height, const std::uint8_t* rgba, PixelFormat format) {
    if (format == PixelFormat::RGBA8888) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // GLES2 does not convert between formats on upload, so the packing has to happen here.
    const std::vector<std::uint16_t> pixels =
        packed(rgba, static_cast<std::size_t>(width) * height, format);
    const bool opaque = format == PixelFormat::RGB565;
    const GLenum layout = opaque ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, layout, width, height, 0, layout,
                 opaque ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_SHORT_4_4_4_4, pixels.data());
}

}  // namespace

GLuint createTexture(int width, int height, const std::uint8_t* rgba, PixelFormat format) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows lie without padding. At GL's default of 4, a 16-bit row 3 pixels wide (6 bytes) would
    // be read as 8 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    upload(width, height, rgba, format);
    return name;
}

GLuint createWhiteTexture() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return createTexture(1, 1, white);
}

}  // namespace engine
