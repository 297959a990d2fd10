#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    // The design height is kept; the width follows the screen's aspect ratio, rounded up.
    FixedHeight,
};

// The drawing surface: its size in pixels and how points map onto it.
class View {
public:
    // The process's one view, which the host sizes and the launch hook attaches to the director.
    static View& shared();

    // The view the director draws into (Director::setView); null until one is attached.
    static View* attached();
    static void attach(View* view);
    // The attached view's visible size, zero without one: full-screen nodes take it on init.
    static Size attachedVisibleSize();

    void setFrameSize(const Size& pixels);
    const Size& frameSize() const { return framePixels; }

    // FixedHeight: design height stays `height`, design width becomes
    // ceil(frameWidth / (frameHeight / height)); one point is frameHeight / height pixels.
    // Until this is called a point is a pixel.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& designResolutionSize() const { return designPoints; }

    // The area the game lays out in, in points, origin bottom-left.
    const Size& visibleSize() const { return designPoints; }
    Vec2 visibleOrigin() const { return Vec2::ZERO; }
    // Pixels per point.
    float scale() const { return pixelsPerPoint; }

    // A host position (frame pixels, origin top-left) as a point in the visible area
    // (origin bottom-left).
    Vec2 pointFromPixels(const Vec2& pixels) const;

private:
    void updateDesign();

    Size framePixels;
    Size requestedDesign;
    bool hasDesign = false;
    Size designPoints;
    float pixelsPerPoint = 1.0f;
};

}  // namespace engine
