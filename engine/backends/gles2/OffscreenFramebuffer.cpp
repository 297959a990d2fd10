/*
 * Draws go into a texture wrapped in a framebuffer object, and the pixels come back to the CPU
 * through readFramePixels(). create() builds both objects in the current context and leaves the
 * new framebuffer bound. Destruction deletes GL names too, so it also needs that context current.
 */
#include "engine/backends/gles2/OffscreenFramebuffer.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenFramebuffer> OffscreenFramebuffer::create(int width, int height) {
    std::unique_ptr<OffscreenFramebuffer> target(new OffscreenFramebuffer());
    target->pixelsWide = width;
    target->pixelsHigh = height;
    // A texture, not a renderbuffer: GLES2 guarantees RGBA8 only for textures.
    glGenTextures(1, &target->colour);
    glBindTexture(GL_TEXTURE_2D, target->colour);
    // The default minifying filter expects mipmaps, and only level 0 is allocated below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->colour, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GLES2: offscreen framebuffer %dx%d incomplete (status 0x%x)", width, height, status);
        // Dropping `target` here runs the destructor, which deletes both GL names.
        return nullptr;
    }
    return target;
}

OffscreenFramebuffer::~OffscreenFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &colour);
}

void OffscreenFramebuffer::bind() { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

FramePixels OffscreenFramebuffer::read() {
    // readFramePixels() takes whichever framebuffer is bound, and this binding stays in place
    // afterwards.
    bind();
    return readFramePixels(pixelsWide, pixelsHigh);
}

}  // namespace engine
