#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// The OpenGL ES 2.0 renderer. Consecutive quads that share texture and blend function are
// drawn with one call; textures are uploaded on first use and again after a lost context, and
// their GL names are freed when they die or the renderer does. Points map onto the frame with
// one uniform scale, frame height / visible height, the visible area's origin at the frame's
// bottom-left corner.
class Gles2Renderer : public Renderer {
public:
    // Needs a current GLES2 context. Null, after logging why, when there is none or the shader
    // fails. Lowers Texture2D::maxSide() to what the device holds.
    static std::unique_ptr<Gles2Renderer> create();
    // Frees the GL names of the textures bound to it (the caches keep the textures, and they
    // upload again into the next renderer).
    ~Gles2Renderer() override;

    void beginFrame(const Size& framePixels, const Size& visiblePoints,
                    const Color4F& clearColor) override;
    void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads,
                   std::size_t count) override;
    void endFrame() override;
    bool reloadResources() override;
    void prepareTexture(Texture2D& texture) override;
    void releaseTexture(Texture2D& texture) override;

    unsigned drawCallsLastFrame() const { return drawCalls; }

    // Where the frame goes on a drawing surface of another size (a resized window): a
    // rectangle in surface pixels, GL's origin at the bottom-left. Outside it the surface is
    // black and nothing draws. Unset, the frame fills the surface from its bottom-left corner.
    struct Presentation {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int surfaceWidth = 0;
        int surfaceHeight = 0;
    };
    void setPresentation(const Presentation& area) { presentation = area; }
    void clearPresentation() { presentation = Presentation(); }

private:
    Gles2Renderer() = default;

    bool createDeviceObjects();
    // Deletes the GL objects (the textures' too) or, after a lost context, only forgets them.
    void letGoOfDeviceObjects(bool deleteThem);
    bool objectsLiveInCurrentContext() const;
    void flush();
    void flushChunk(const Quad* quads, std::size_t count);
    GLuint textureName(Texture2D* texture);
    void applyBlend(const BlendFunc& blend);

    GLuint program = 0;
    GLint transformLocation = -1;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint whiteTexture = 0;
    EGLContext builtIn = EGL_NO_CONTEXT;  // the context that holds the objects above

    std::vector<Quad> pending;
    Texture2D* pendingTexture = nullptr;
    BlendFunc pendingBlend;
    BlendFunc currentBlend;
    bool blendKnown = false;
    unsigned drawCalls = 0;
    Presentation presentation;
};

}  // namespace engine
