/*
 * Converts between frame pixels and design points, and remembers which view is attached. The frame
 * size and the design size may be set in either order, since each setter stores its input and has
 * updateDesign derive the scale and visible size again.
 */
#include "engine/view/View.h"

#include <cmath>

namespace engine {

View& View::shared() {
    static View view;
    return view;
}

namespace {
View* attachedView = nullptr;
}

View* View::attached() { return attachedView; }

// The view is not owned: it must stay alive until another one, or null, is attached.
void View::attach(View* view) { attachedView = view; }

Size View::attachedVisibleSize() { return attachedView ? attachedView->visibleSize() : Size::ZERO; }

void View::setFrameSize(const Size& pixels) {
    framePixels = pixels;
    updateDesign();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    requestedDesign = Size(width, height);
    hasDesign = true;
    updateDesign();
}

void View::updateDesign() {
    // Also keeps the scale at 1 when a height is zero, so pointFromPixels never divides by zero.
    if (!hasDesign || requestedDesign.height <= 0.0f || framePixels.height <= 0.0f) {
        designPoints = hasDesign ? requestedDesign : framePixels;
        pixelsPerPoint = 1.0f;
        return;
    }
    // Fixed height: the only policy.
    pixelsPerPoint = framePixels.height / requestedDesign.height;
    // In double, so that a width that divides exactly does not round up by one.
    const double width = std::ceil(static_cast<double>(framePixels.width) * requestedDesign.height /
                                   framePixels.height);
    designPoints = Size(static_cast<float>(width), requestedDesign.height);
}

// With a design height of 320 and a scale of 2, pixel y 100 becomes 320 - 50 = 270.
Vec2 View::pointFromPixels(const Vec2& pixels) const {
    return {pixels.x / pixelsPerPoint, designPoints.height - pixels.y / pixelsPerPoint};
}

}  // namespace engine
