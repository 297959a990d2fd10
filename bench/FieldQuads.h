#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace bench {

constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;
constexpr int kSpriteCount = 120;

// A full field's worth of drawing on a 1280 x 720 frame (569 x 320 points): one full-screen
// background quad and 120 turned sprites of 40 x 40 points from a 256 x 256 atlas.
struct FieldQuads {
    engine::Size framePixels{kFrameWidth, kFrameHeight};
    engine::Size visiblePoints{569, 320};
    engine::Quad background;
    std::vector<engine::Quad> sprites;
    engine::Texture2D* backgroundTexture = nullptr;  // retained
    engine::Texture2D* atlas = nullptr;              // retained

    FieldQuads();
    ~FieldQuads();
};

}  // namespace bench
