#include "engine/scene/RenderContext.h"

namespace engine {

namespace {

bool rangesMeet(float lowA, float highA, float lowB, float highB) {
    return lowA <= highB && lowB <= highA;
}

bool rectsMeet(const Rect& a, const Rect& b) {
    return rangesMeet(a.minX(), a.maxX(), b.minX(), b.maxX()) &&
           rangesMeet(a.minY(), a.maxY(), b.minY(), b.maxY());
}

}  // namespace

void RenderContext::setVisibleArea(const Rect& world) {
    bounded = true;
    visibleArea = world;
}

// Two convex shapes are apart exactly when a line along one of their edges separates them:
// the area's edges are the axes of the world, the node's are the axes of its own space.
bool RenderContext::showsAny(const Rect& local) const {
    if (!bounded) return true;
    if (!rectsMeet(current.applyToRect(local), visibleArea)) return false;
    const bool turned = current.b != 0.0f || current.c != 0.0f;
    const float determinant = current.a * current.d - current.b * current.c;
    // A flattened node is a line: its box alone decides.
    if (!turned || determinant == 0.0f) return true;
    return rectsMeet(current.inverted().applyToRect(visibleArea), local);
}

Quad RenderContext::makeQuad(const Rect& local, const Tex2F corners[4],
                             const Color4B& color) const {
    Quad quad;
    quad.bottomLeft = {current.apply({local.minX(), local.minY()}), color, corners[0]};
    quad.bottomRight = {current.apply({local.maxX(), local.minY()}), color, corners[1]};
    quad.topLeft = {current.apply({local.minX(), local.maxY()}), color, corners[2]};
    quad.topRight = {current.apply({local.maxX(), local.maxY()}), color, corners[3]};
    return quad;
}

void RenderContext::drawQuad(Texture2D* texture, const BlendFunc& blend, const Quad& quad) {
    output->drawQuads(texture, blend, &quad, 1);
}

std::vector<Quad>& RenderContext::scratchQuads() {
    scratch.clear();
    return scratch;
}

}  // namespace engine
