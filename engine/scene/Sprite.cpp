/*
 * Shows one sprite frame as a textured quad. The create functions differ only in their source: a
 * file becomes a texture, a texture becomes a frame, a name is looked up in the frame cache, and
 * all but the plain create() end in initWithSpriteFrame. Changing the frame later goes through
 * setSpriteFrame too, which keeps the retained frame and the content size in step.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderContext.h"

namespace engine {

namespace {
template <typename Init>
Sprite* createSprite(Sprite* sprite, Init init) {
    return autoreleasedIfInitialised(sprite, init(sprite));
}
}  // namespace

Sprite* Sprite::create() {
    return createSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createSprite(new Sprite(), [&file](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createSprite(new Sprite(), [texture](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createSprite(new Sprite(), [frame](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createSprite(new Sprite(),
                        [&name](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() { safeRelease(displayedFrame); }

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    return initWithTexture(TextureCache::shared().addImage(file));
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // A null texture becomes a null frame, not a failure: the sprite is still created, with zero
    // size and nothing to draw.
    return initWithSpriteFrame(texture ? SpriteFrame::createWithTexture(texture) : nullptr);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Qualified: a subclass's init() may itself call one of the initWith... functions.
    if (!Sprite::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    assignRetained(displayedFrame, frame);
    // The original size, not the trimmed one, so the anchor point refers to the untrimmed picture;
    // draw places the quad by the trimmed rectangle instead.
    setContentSize(frame ? frame->originalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

Texture2D* Sprite::getTexture() const {
    return displayedFrame ? displayedFrame->texture() : nullptr;
}

bool Sprite::frameQuadGeometry(Rect& local, Tex2F corners[4]) const {
    // Without a frame both outputs stay untouched, so callers must check the result before using
    // them.
    if (!displayedFrame) return false;
    local = displayedFrame->trimmedRect();
    displayedFrame->cornerTexCoords(corners);
    return true;
}

void Sprite::draw(RenderContext& context) {
    Rect local;
    Tex2F corners[4];
    // The order matters: showsAny tests the rectangle that frameQuadGeometry has just filled in.
    if (!frameQuadGeometry(local, corners) || !context.showsAny(local)) return;
    const Color4B color(getColor(), getOpacity());
    context.drawQuad(getTexture(), blending, context.makeQuad(local, corners, color));
}

}  // namespace engine
