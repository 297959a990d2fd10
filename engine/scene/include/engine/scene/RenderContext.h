#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a node's draw() sees: the renderer, the node-to-world transform of the node being
// drawn (world = points of the visible area) and a quad buffer that lives across frames, so
// that drawing allocates nothing once the buffer has grown.
class RenderContext {
public:
    explicit RenderContext(Renderer& target) : output(&target) {}

    Renderer& renderer() const { return *output; }
    void setRenderer(Renderer& target) { output = &target; }

    const AffineTransform& transform() const { return current; }
    void setTransform(const AffineTransform& nodeToWorld) { current = nodeToWorld; }

    // The part of the world that reaches the frame; until set, all of it.
    void setVisibleArea(const Rect& world);
    // Whether any point of `local` (in the current node's space), once transformed, lies in
    // the visible area: nodes skip what would only be clipped away. Exact for turned, scaled
    // and sheared nodes, not only for their boxes.
    bool showsAny(const Rect& local) const;

    // A quad from a rectangle in the current node's space: corners transformed to world,
    // texture corners in the order bottom-left, bottom-right, top-left, top-right.
    Quad makeQuad(const Rect& local, const Tex2F corners[4], const Color4B& color) const;
    // Shortcut for one quad.
    void drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad);

    // Emptied, reusable storage for nodes that submit many quads at once (labels).
    std::vector<Quad>& scratchQuads();

private:
    Renderer* output;
    AffineTransform current;
    bool bounded = false;
    Rect visibleArea;
    std::vector<Quad> scratch;
};

}  // namespace engine
