/*
 * Draws the part of a sprite's picture that a percentage uncovers, without calling the sprite's
 * own draw. The stored percentage becomes a fractional rectangle in shownFraction; draw scales it
 * to the timer's content size, intersects it with the frame's trimmed rectangle and cuts the
 * texture corners to match. Frame, colour, opacity and blending are read from the sprite at each
 * draw, so changes to them show the next time.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/scene/RenderContext.h"

namespace engine {

namespace {
// The shown interval [low, low + extent] of one axis, slid inside [0, 1].
void shownInterval(float midpoint, float rate, float fraction, float& low, float& extent) {
    extent = (1.0f - rate) + fraction * rate;
    // With midpoint 1, rate 1 and fraction 0.25 the extent is 0.25 and the centred low 0.875,
    // which the clamp pulls back to 0.75. The max keeps the bounds ordered if the extent exceeds
    // 1, as std::clamp is undefined when high is below low.
    low = std::clamp(midpoint - extent / 2.0f, 0.0f, std::max(0.0f, 1.0f - extent));
}

Tex2F lerp(const Tex2F& a, const Tex2F& b, float t) {
    return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Texture coordinates at (s, t) of a quad given by its four corners (bilinear, so rotated
// frames come out right).
Tex2F texAt(const Tex2F corners[4], float s, float t) {
    return lerp(lerp(corners[0], corners[1], s), lerp(corners[2], corners[3], s), t);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new ProgressTimer();
    return autoreleasedIfInitialised(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    assignRetained(barSprite, sprite);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Taken once: a sprite that later changes to a frame of another size does not resize the
    // timer. A null sprite still initialises, with nothing to draw.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    return true;
}

ProgressTimer::~ProgressTimer() { safeRelease(barSprite); }

void ProgressTimer::setPercentage(float percentage) {
    percent = std::clamp(percentage, 0.0f, 100.0f);
}

Rect ProgressTimer::shownFraction() const {
    const float fraction = percent / 100.0f;
    Rect shown;
    shownInterval(mid.x, changeRate.x, fraction, shown.origin.x, shown.size.width);
    shownInterval(mid.y, changeRate.y, fraction, shown.origin.y, shown.size.height);
    return shown;
}

void ProgressTimer::draw(RenderContext& context) {
    Rect frameRect;
    Tex2F frameCorners[4];
    if (!barSprite || !barSprite->frameQuadGeometry(frameRect, frameCorners)) return;
    const Size& size = getContentSize();
    const Rect fraction = shownFraction();
    const Rect shown(fraction.minX() * size.width, fraction.minY() * size.height,
                     fraction.size.width * size.width, fraction.size.height * size.height);
    // The part of the (possibly trimmed) picture inside the shown rectangle.
    const float left = std::max(shown.minX(), frameRect.minX());
    const float right = std::min(shown.maxX(), frameRect.maxX());
    const float bottom = std::max(shown.minY(), frameRect.minY());
    const float top = std::min(shown.maxY(), frameRect.maxY());
    // Also catches a frame without width or height, so the divisions in s and t below never divide
    // by zero.
    if (right <= left || top <= bottom) return;
    const Rect local(left, bottom, right - left, top - bottom);
    if (!context.showsAny(local)) return;

    const auto s = [&](float x) { return (x - frameRect.minX()) / frameRect.size.width; };
    const auto t = [&](float y) { return (y - frameRect.minY()) / frameRect.size.height; };
    const Tex2F corners[4] = {
        texAt(frameCorners, s(left), t(bottom)), texAt(frameCorners, s(right), t(bottom)),
        texAt(frameCorners, s(left), t(top)), texAt(frameCorners, s(right), t(top))};
    const Color4B color(barSprite->getColor(), barSprite->getOpacity());
    context.drawQuad(barSprite->getTexture(), barSprite->getBlendFunc(),
                     context.makeQuad(local, corners, color));
}

}  // namespace engine
