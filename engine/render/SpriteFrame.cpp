/*
 * Keeps a frame's geometry in texture pixels and converts it when asked: to points by dividing by
 * the texture's content scale, and to texture coordinates by dividing by its pixel size. A frame
 * holds one reference on its texture from creation to destruction, so these conversions can read
 * the texture throughout the frame's life.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Assert.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    ENGINE_ASSERT(texture);
    auto* frame = new SpriteFrame();
    texture->retain();
    frame->tex = texture;
    frame->rectPixels = rectInPixels;
    frame->rotated = rotated;
    frame->offsetPixels = offsetInPixels;
    frame->originalPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    ENGINE_ASSERT(texture);
    const Size size(static_cast<float>(texture->pixelsWide()),
                    static_cast<float>(texture->pixelsHigh()));
    return create(texture, Rect(Vec2(), size), false, Vec2(), size);
}

SpriteFrame::~SpriteFrame() { safeRelease(tex); }

Size SpriteFrame::originalSize() const { return originalPixels / tex->contentScale(); }

Vec2 SpriteFrame::offset() const { return offsetPixels / tex->contentScale(); }

Rect SpriteFrame::trimmedRect() const {
    const Size& trimmed = rectPixels.size;
    // Centres the trimmed rectangle in the original picture, then shifts it by the offset. With an
    // original of 100 x 50, a trimmed size of 60 x 30 and an offset of (5, -2), the origin is (25,
    // 8) in pixels; at content scale 2 that is (12.5, 4) in points.
    const Vec2 origin((originalPixels.width - trimmed.width) / 2 + offsetPixels.x,
                      (originalPixels.height - trimmed.height) / 2 + offsetPixels.y);
    return Rect(origin / tex->contentScale(), trimmed / tex->contentScale());
}

void SpriteFrame::cornerTexCoords(Tex2F corners[4]) const {
    const float atlasWidth = static_cast<float>(tex->pixelsWide());
    const float atlasHeight = static_cast<float>(tex->pixelsHigh());
    // The stored region: a rotated frame lies on its side, so its sides swap.
    const float storedWidth = rotated ? rectPixels.size.height : rectPixels.size.width;
    const float storedHeight = rotated ? rectPixels.size.width : rectPixels.size.height;
    // A rotated frame of size 30 x 40 at (10, 20) covers 40 x 30 texels, so in a 100 x 100 texture
    // u runs from 0.1 to 0.5 and v from 0.2 to 0.5.
    const float left = rectPixels.origin.x / atlasWidth;
    const float right = (rectPixels.origin.x + storedWidth) / atlasWidth;
    const float top = rectPixels.origin.y / atlasHeight;
    const float bottom = (rectPixels.origin.y + storedHeight) / atlasHeight;

    enum { BottomLeft, BottomRight, TopLeft, TopRight };
    if (rotated) {
        corners[BottomLeft] = {left, top};
        corners[BottomRight] = {left, bottom};
        corners[TopLeft] = {right, top};
        corners[TopRight] = {right, bottom};
    } else {
        corners[BottomLeft] = {left, bottom};
        corners[BottomRight] = {right, bottom};
        corners[TopLeft] = {left, top};
        corners[TopRight] = {right, top};
    }
}

}  // namespace engine
