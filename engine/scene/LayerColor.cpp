/*
 * Draws a rectangle of one colour. The colour is split into node colour and opacity at creation
 * and joined again in each draw, so later changes to either show at the next draw.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/RenderContext.h"
#include "engine/view/View.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size visible = View::attachedVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    return autoreleasedIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Comes after Layer::init(), which would otherwise overwrite it with the visible size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderContext& context) {
    const Tex2F corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Color4B color(getColor(), getOpacity());
    // The quad starts at the node's own origin; Node::visit() has set the transform by now.
    context.drawQuad(nullptr, blending,
                     context.makeQuad(Rect(Vec2::ZERO, getContentSize()), corners, color));
}

}  // namespace engine
