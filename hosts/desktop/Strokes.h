#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace brinefall {

// Untextured lines, squares and rectangles in the node's own space, for the pictures the
// makers' tools draw (paths, plots). Drawn in the order they were added.
class Strokes : public engine::Node {
public:
    static Strokes* create();

    void addLine(engine::Vec2 from, engine::Vec2 to, float width, engine::Color4B color);
    // A square of side `side` centred on `centre`.
    void addDot(engine::Vec2 centre, float side, engine::Color4B color);
    void addRect(const engine::Rect& rect, engine::Color4B color);
    // The outline of `rect`, `width` thick inside it.
    void addFrame(const engine::Rect& rect, float width, engine::Color4B color);

    void draw(engine::RenderContext& context) override;

private:
    Strokes() = default;

    struct Corners {
        engine::Vec2 bottomLeft, bottomRight, topLeft, topRight;
        engine::Color4B color;
    };
    std::vector<Corners> shapes;
};

}  // namespace brinefall
