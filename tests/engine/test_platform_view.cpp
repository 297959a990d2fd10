/*
 * Checks how a view fits a frame in pixels to a design height of 320 points, and how it turns host
 * pixels into points. The scale is the frame height divided by 320, and the visible width is the
 * frame width over that scale, rounded up. The conversion uses the unrounded width and flips y.
 */
#include <gtest/gtest.h>

#include "engine/view/View.h"

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

TEST(PlatformView, FixedHeightKeepsThreeHundredTwentyPointsAndRoundsTheWidthUp) {
    const struct {
        float frameWidth, frameHeight;
        float visibleWidth, scale;
    } cases[] = {
        {1280, 720, 569, 2.25f},                           // ceil(568.9)
        {480, 320, 480, 1.0f},     {800, 480, 534, 1.5f},  // ceil(533.3)
        {960, 640, 480, 2.0f},                             // exact: no rounding up
        {1920, 1080, 569, 3.375f}, {320, 480, 214, 1.5f},  // portrait: ceil(213.3)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << " x " << c.frameHeight);
        View view;
        view.setFrameSize(Size(c.frameWidth, c.frameHeight));
        view.setDesignResolutionSize(480, 320, ResolutionPolicy::FixedHeight);
        EXPECT_EQ(view.visibleSize(), Size(c.visibleWidth, 320));
        EXPECT_FLOAT_EQ(view.scale(), c.scale);
    }
}

// The order of the two setters must not matter: the result equals that of the 1280 x 720 case
// above.
TEST(PlatformView, FrameSizeSetAfterTheDesignStillApplies) {
    View view;
    view.setDesignResolutionSize(480, 320, ResolutionPolicy::FixedHeight);
    view.setFrameSize(Size(1280, 720));
    EXPECT_EQ(view.visibleSize(), Size(569, 320));
}

TEST(PlatformView, HostPixelsBecomePointsWithTheOriginAtTheBottomLeft) {
    View view;
    view.setFrameSize(Size(1280, 720));
    view.setDesignResolutionSize(480, 320, ResolutionPolicy::FixedHeight);
    const struct {
        Vec2 pixels, points;
    } cases[] = {
        {{0, 0}, {0, 320}},
        {{0, 720}, {0, 0}},
        {{1280, 360}, {568.8889f, 160}},
        {{225, 225}, {100, 220}},
    };
    for (const auto& c : cases) {
        // The scale is 720 / 320 = 2.25, so (225, 225) becomes x = 100 and y = 320 - 100 = 220.
        // The right edge gives 568.8889, not 569.
        const Vec2 p = view.pointFromPixels(c.pixels);
        EXPECT_NEAR(p.x, c.points.x, 1e-3);
        EXPECT_NEAR(p.y, c.points.y, 1e-3);
    }
}

}  // namespace
