/*
 * Each add call reduces its shape to four corners in the node's own space and appends them to one
 * list. Lines that have a length work out their own corners; dots and frames go through addRect.
 * draw() maps the corners to world space and hands them to the renderer as one batch. Nothing here
 * takes a shape out again, so each draw repeats all that was added so far.
 */
#include "hosts/desktop/Strokes.h"

#include "engine/scene/RenderContext.h"

namespace brinefall {

using engine::Vec2;

Strokes* Strokes::create() {
    auto* strokes = new Strokes();
    return engine::autoreleasedIfInitialised(strokes, strokes->init());
}

void Strokes::addLine(Vec2 from, Vec2 to, float width, engine::Color4B color) {
    const Vec2 along = to - from;
    // Equal ends give no direction to normalise, so such a line becomes a square as wide as the
    // stroke.
    if (along.lengthSquared() == 0.0f) return addDot(from, width, color);
    // Square ends, half the width past each end, so that a path's segments join without gaps.
    const Vec2 ahead = along.normalized() * (width / 2);
    // A quarter turn of `ahead`, so also half the width long. From (0, 0) to (10, 0) with width 2,
    // `ahead` is (1, 0) and `side` is (0, 1), which gives corners from (-1, -1) to (11, 1).
    const Vec2 side(-ahead.y, ahead.x);
    const Vec2 start = from - ahead;
    const Vec2 end = to + ahead;
    shapes.push_back({start - side, end - side, start + side, end + side, color});
}

void Strokes::addDot(Vec2 centre, float side, engine::Color4B color) {
    addRect({centre.x - side / 2, centre.y - side / 2, side, side}, color);
}

void Strokes::addRect(const engine::Rect& rect, engine::Color4B color) {
    shapes.push_back({{rect.minX(), rect.minY()},
                      {rect.maxX(), rect.minY()},
                      {rect.minX(), rect.maxY()},
                      {rect.maxX(), rect.maxY()},
                      color});
}

void Strokes::addFrame(const engine::Rect& rect, float width, engine::Color4B color) {
    addRect({rect.minX(), rect.minY(), rect.size.width, width}, color);
    addRect({rect.minX(), rect.maxY() - width, rect.size.width, width}, color);
    addRect({rect.minX(), rect.minY(), width, rect.size.height}, color);
    addRect({rect.maxX() - width, rect.minY(), width, rect.size.height}, color);
}

void Strokes::draw(engine::RenderContext& context) {
    if (shapes.empty()) return;
    std::vector<engine::Quad>& quads = context.scratchQuads();
    const engine::AffineTransform& toWorld = context.transform();
    // The quads are drawn without a texture, so their texture coordinates are mere filler.
    const engine::Tex2F none{0, 0};
    for (const Corners& shape : shapes) {
        quads.push_back({{toWorld.apply(shape.bottomLeft), shape.color, none},
                         {toWorld.apply(shape.bottomRight), shape.color, none},
                         {toWorld.apply(shape.topLeft), shape.color, none},
                         {toWorld.apply(shape.topRight), shape.color, none}});
    }
    context.renderer().drawQuads(nullptr, engine::BlendFunc::NORMAL, quads.data(), quads.size());
}

}  // namespace brinefall
