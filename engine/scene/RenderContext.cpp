#include "engine/scene/RenderContext.h"

namespace engine {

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
