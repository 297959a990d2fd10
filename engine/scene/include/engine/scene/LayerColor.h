#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer that fills its content size with one colour, e.g. a dimming veil over a screen.
class LayerColor : public Layer {
public:
    // Covers the visible area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blending = blend; }
    const BlendFunc& getBlendFunc() const { return blending; }

    void draw(RenderContext& context) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blending;
};

}  // namespace engine
