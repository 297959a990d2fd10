#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Vertex {
    Vec2 position;  // in points, visible-area coordinates (origin bottom-left)
    Color4B color;  // tint and opacity, multiplied with the texture
    Tex2F texCoord;
};

struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc NORMAL;    // source alpha, one minus source alpha
    static const BlendFunc ADDITIVE;  // source alpha, one
};

// What the scene graph draws through. Nodes submit quads in painter's order; a backend may
// batch consecutive quads that share texture and blend function.
class Renderer {
public:
    virtual ~Renderer() = default;

    // `framePixels` is the drawable in pixels; `visiblePoints` the visible area in points that
    // is scaled uniformly onto it.
    virtual void beginFrame(const Size& framePixels, const Size& visiblePoints,
                            const Color4F& clearColor) = 0;
    // `texture` null draws untextured (vertex colour only).
    virtual void drawQuads(Texture2D* texture, const BlendFunc& blend, const Quad* quads,
                           std::size_t count) = 0;
    virtual void endFrame() = 0;
    // The host reported a drawing surface again, usually because the graphics context was lost
    // and re-created: replace the backend objects (deleting them when their context lives on),
    // upload again lazily.
    // False, after logging what failed, when the renderer cannot work in the new context; it
    // then draws nothing until a later reload succeeds.
    virtual bool reloadResources() = 0;
    // Upload `texture` now rather than at its first draw, so that its file pixels go at once
    // and no frame waits for the upload. A renderer that uploads nothing leaves it as it is.
    virtual void prepareTexture(Texture2D&) {}
    // `texture`, bound to this renderer (Texture2D::bindToRenderer), is dying: free the
    // backend's object for it. A renderer that binds no textures never hears it.
    virtual void releaseTexture(Texture2D&) {}
};

// Draws nothing; counts what it was given, so that whole scenes run headless.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Size&, const Size&, const Color4F&) override { ++frames; }
    void drawQuads(Texture2D*, const BlendFunc&, const Quad*, std::size_t count) override {
        quads += count;
    }
    void endFrame() override {}
    bool reloadResources() override {
        ++reloads;
        return true;
    }

    std::uint64_t frames = 0;
    std::uint64_t quads = 0;
    std::uint64_t reloads = 0;
};

}  // namespace engine
