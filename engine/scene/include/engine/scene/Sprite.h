#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws one sprite frame as one quad: the frame's trimmed rectangle placed inside its
// original size, so trimmed and rotated frames land where the untrimmed picture would.
// Content size = the frame's original size in points; anchor (0.5, 0.5).
//
// A picture or frame that cannot be found leaves the sprite empty (the cache logs the name):
// it draws nothing, but creation still succeeds so that callers need not check.
class Sprite : public Node {
public:
    static Sprite* create();
    // A picture file, through the file lookup and the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // For subclasses that allocate themselves; all answer true (see above).
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame (retained); the content size follows it. Null empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return displayedFrame; }
    Texture2D* getTexture() const;

    // NORMAL (source alpha, one minus source alpha) or ADDITIVE (source alpha, one).
    void setBlendFunc(const BlendFunc& blend) { blending = blend; }
    const BlendFunc& getBlendFunc() const { return blending; }

    // The quad in node space and its texture corners; false when there is nothing to draw.
    bool frameQuadGeometry(Rect& local, Tex2F corners[4]) const;

    void draw(RenderContext& context) override;
    ~Sprite() override;

protected:
    Sprite() = default;

private:
    SpriteFrame* displayedFrame = nullptr;
    BlendFunc blending;
};

}  // namespace engine
