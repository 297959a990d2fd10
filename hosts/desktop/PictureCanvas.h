#pragma once

#include <memory>
#include <string>

#include "engine/backends/gles2/EglOffscreenContext.h"
#include "engine/backends/gles2/FramePixels.h"
#include "engine/backends/gles2/Gles2Renderer.h"
#include "engine/backends/gles2/OffscreenFramebuffer.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace brinefall {

// Draws node trees with the engine into pixels, with no window: the makers' pictures (paths,
// plots) are drawn as the game draws, with its sprites and fonts. One point is one pixel,
// the origin at the bottom left.
class PictureCanvas {
public:
    // Null, with `error` saying why, when no offscreen context or target can be had.
    static std::unique_ptr<PictureCanvas> open(int width, int height, std::string& error);

    engine::FramePixels draw(engine::Node& root, const engine::Color4F& background);
    int width() const { return pixelsWide; }
    int height() const { return pixelsHigh; }

private:
    PictureCanvas() = default;

    // Declared in the order they are made; they die the other way round.
    std::unique_ptr<engine::EglOffscreenContext> context;
    std::unique_ptr<engine::OffscreenFramebuffer> target;
    std::unique_ptr<engine::Gles2Renderer> renderer;
    int pixelsWide = 0;
    int pixelsHigh = 0;
};

// A label in one of the game's fonts, `height` points high, anchored by its bottom-left corner
// at `place`.
engine::Node* pictureLabel(const std::string& text, engine::Vec2 place, float height,
                           const engine::Color3B& colour);

}  // namespace brinefall
