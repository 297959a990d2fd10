/*
 * Sets up an offscreen context, a framebuffer and a renderer, and draws a node tree through them
 * into pixels that the caller gets back. Labels for such pictures are made here too, scaled from
 * the game's font to a wanted height.
 */
#include "hosts/desktop/PictureCanvas.h"

#include <algorithm>

#include "Classes/common/MenuStyle.h"
#include "engine/scene/RenderContext.h"
#include "engine/text/LabelBMFont.h"

namespace brinefall {

std::unique_ptr<PictureCanvas> PictureCanvas::open(int width, int height, std::string& error) {
    std::unique_ptr<PictureCanvas> canvas(new PictureCanvas());
    canvas->context = engine::EglOffscreenContext::create();
    // Each step needs the one before it, so a failure anywhere leaves the renderer null and the
    // single check below catches it.
    if (canvas->context) canvas->target = engine::OffscreenFramebuffer::create(width, height);
    if (canvas->target) canvas->renderer = engine::Gles2Renderer::create();
    if (!canvas->renderer) {
        error = "no offscreen drawing context (see the log above)";
        return nullptr;
    }
    canvas->target->bind();
    canvas->pixelsWide = width;
    canvas->pixelsHigh = height;
    return canvas;
}

engine::FramePixels PictureCanvas::draw(engine::Node& root, const engine::Color4F& background) {
    const engine::Size pixels(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    // The same size is passed twice, which makes one point one pixel.
    renderer->beginFrame(pixels, pixels, background);
    engine::RenderContext drawing(*renderer);
    root.visit(drawing, engine::AffineTransform::IDENTITY);
    renderer->endFrame();
    return target->read();
}

engine::Node* pictureLabel(const std::string& text, engine::Vec2 place, float height,
                           const engine::Color3B& colour) {
    // The hd font keeps small text sharp once scaled down.
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, MenuStyle::popupFont(true));
    // Keeps the division below from dividing by zero when a label has no height. A font 48 high
    // asked for 18 is scaled by 0.375.
    const float fontHeight = std::max(1.0f, label->getContentSize().height);
    label->setAnchorPoint({0, 0});
    label->setScale(height / fontHeight);
    label->setColor(colour);
    label->setPosition(place);
    return label;
}

}  // namespace brinefall
