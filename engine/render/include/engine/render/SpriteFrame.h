#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// A region of a texture, as sprite sheets describe it. All inputs are in pixels:
// - `rectInPixels`: where the frame lies in the texture (origin at its top-left, y down, as
//   sheets give it); its size is the frame's size as drawn (unrotated). A rotated frame was stored
//   turned 90 degrees clockwise, so in the texture it covers rectInPixels.size with width and
//   height swapped.
// - `offsetInPixels`: centre of the trimmed rectangle minus centre of the original picture,
//   y pointing up.
// - `originalSizeInPixels`: the picture's size before trimming.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    // Both factories answer an autoreleased frame that retains its texture.
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    ~SpriteFrame() override;

    Texture2D* texture() const { return tex; }
    bool isRotated() const { return rotated; }
    const Rect& rectInPixels() const { return rectPixels; }

    // In points (pixels divided by the texture's content scale).
    Size originalSize() const;
    Vec2 offset() const;
    // The trimmed rectangle inside the original picture, origin bottom-left.
    Rect trimmedRect() const;

    // Texture coordinates for the trimmed rectangle's corners, as drawn upright:
    // bottom-left, bottom-right, top-left, top-right. v = 0 is the texture's top row.
    // Turning the picture 90 degrees clockwise moved its corners so: upright bottom-left is
    // the stored region's top-left, top-left its top-right, top-right its bottom-right and
    // bottom-right its bottom-left.
    void cornerTexCoords(Tex2F corners[4]) const;

private:
    SpriteFrame() = default;

    Texture2D* tex = nullptr;
    Rect rectPixels;
    bool rotated = false;
    Vec2 offsetPixels;
    Size originalPixels;
};

}  // namespace engine
