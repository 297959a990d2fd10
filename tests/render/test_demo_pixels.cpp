/*
 * Draws the demo scene once into an offscreen framebuffer at several frame sizes and probes the
 * picture for expected colours. The fixture points the process-wide View and Director at its own
 * renderer, draws one frame and keeps the pixels read back, so the tests only look things up in
 * that picture and in the scene still running. Probe points are given in the 320-point-high
 * visible area, which lets one table serve every size. The director must be reset after each test
 * because it outlives the fixture.
 */
#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/view/View.h"
#include "samples/demo/DemoScene.h"
#include "tests/render/OffscreenGl.h"

namespace {

using engine::Color3B;
using engine::Vec2;
using engine::demo::DemoLayout;
using rendertest::colourAtPoint;
using rendertest::colourNear;

struct FrameCase {
    const char* name;
    int width;
    int height;
};

// Lets gtest print the parameter of a failing case as "960x640" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const FrameCase& frameCase) {
    return out << frameCase.width << "x" << frameCase.height;
}

class DemoPixels : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        const FrameCase& frameCase = GetParam();
        // The context comes first: the renderer handed to the director below exists only once it
        // is open.
        gl.open(frameCase.width, frameCase.height);
        engine::FileUtils::shared().setAssetRoot(engine::demo::demoAssetDirectory());
        engine::View& view = engine::View::shared();
        view.setFrameSize(engine::Size(static_cast<float>(frameCase.width),
                                       static_cast<float>(frameCase.height)));
        // With the height fixed at 320 points, 960 x 640 gives 2 pixels to a point and 1280 x 720
        // gives 2.25, so the wide frame shows about 569 points across rather than 480.
        view.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director& director = engine::Director::shared();
        director.setView(&view);
        director.setRenderer(gl.renderer.get());
        director.runWithScene(engine::demo::DemoLayer::scene());
        director.drawScene();
        frame = gl.target->read();
    }

    // Runs before the fixture's members are destroyed, so the renderer is still alive when the
    // director gives up its plain pointer to it.
    void TearDown() override {
        engine::Director::shared().reset();
        engine::Director::shared().setRenderer(nullptr);
    }

    engine::Color4B at(const Vec2& point) const { return colourAtPoint(frame, point, 320.0f); }

    // Searches only the direct children of the scene's first child and answers the first label
    // found, or null. The running scene must have at least one child. The pointer is good only
    // until the director is reset.
    engine::LabelBMFont* label() const {
        engine::Node* layer = engine::Director::shared().getRunningScene()->getChildren().front();
        for (engine::Node* child : layer->getChildren())
            if (auto* found = dynamic_cast<engine::LabelBMFont*>(child)) return found;
        return nullptr;
    }

    rendertest::OffscreenGl gl;
    engine::FramePixels frame;
};

Color3B blend(const Color3B& source, const Color3B& destination, float alpha) {
    const auto mix = [alpha](int s, int d) {
        // Adding 0.5 makes the truncating cast round to nearest: 255 over 100 at alpha 128/255
        // gives 128 + 49.8 = 177.8, stored as 178.
        return static_cast<std::uint8_t>(s * alpha + d * (1.0f - alpha) + 0.5f);
    };
    return {mix(source.r, destination.r), mix(source.g, destination.g),
            mix(source.b, destination.b)};
}

TEST_P(DemoPixels, EachFeatureShowsItsColourWhereItWasPlaced) {
    const Color3B red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    const Color3B background = DemoLayout::background;
    const Vec2 q = DemoLayout::quadrants, t = DemoLayout::turnedQuadrants;
    const Vec2 bar = DemoLayout::bar;
    // The bar's position is its centre. Adding the percentage to the left edge as points, as the
    // probes below do, fits a bar 100 points wide.
    const float barLeft = bar.x - DemoLayout::barSize.width / 2;
    const Vec2 veil = DemoLayout::veilOrigin +
                      Vec2(DemoLayout::veilSize.width / 2, DemoLayout::veilSize.height / 2);
    // A quarter turn clockwise takes an offset (x, y) to (y, -x): red at (-12, 8) in the upright
    // picture is expected at (8, 12) in the turned one.
    const struct {
        const char* what;
        Vec2 point;
        Color3B expected;
    } cases[] = {
        // A frame stored rotated in the sheet is drawn upright.
        {"upright top-left", q + Vec2(-12, 8), red},
        {"upright top-right", q + Vec2(12, 8), green},
        {"upright bottom-left", q + Vec2(-12, -8), blue},
        {"upright bottom-right", q + Vec2(12, -8), yellow},
        // Turned a quarter clockwise by its parent: the top-left corner goes top-right.
        {"turned top-left", t + Vec2(-8, 12), blue},
        {"turned top-right", t + Vec2(8, 12), red},
        {"turned bottom-left", t + Vec2(-8, -12), yellow},
        {"turned bottom-right", t + Vec2(8, -12), green},
        // The trimmed frame keeps its ink in the upper right of its original box.
        {"trimmed ink", DemoLayout::trimmed + Vec2(8, 8), {255, 0, 255}},
        {"trimmed away", DemoLayout::trimmed + Vec2(-8, -8), background},
        {"tint", DemoLayout::tinted, DemoLayout::tint},
        {"half opacity", DemoLayout::halfOpaque, blend({255, 255, 255}, background, 128 / 255.0f)},
        {"plain grey", DemoLayout::plainGrey, DemoLayout::grey},
        {"additive flash doubles the grey", DemoLayout::flashedGrey, {200, 200, 200}},
        {"bar filled", Vec2(barLeft + DemoLayout::barPercentage - 5, bar.y), {120, 220, 120}},
        {"bar past its percentage", Vec2(barLeft + DemoLayout::barPercentage + 5, bar.y),
         background},
        {"button", DemoLayout::button, {230, 150, 40}},
        {"veil", veil, blend({0, 0, 0}, background, DemoLayout::veilOpacity / 255.0f)},
    };
    for (const auto& c : cases) EXPECT_TRUE(colourNear(at(c.point), c.expected)) << c.what;
}

// Counts samples rather than pixels: half-point steps hit the same pixel more than once at 480 x
// 320. A sample counts as ink when its red is at least 200, so the ground around the label has to
// stay darker than that.
TEST_P(DemoPixels, LabelInkStaysInsideItsBox) {
    engine::LabelBMFont* text = label();
    ASSERT_TRUE(text);
    const engine::Rect box = text->boundingBox();
    int inkInside = 0, inkOutside = 0;
    // Scan the box and a margin of 10 points around it.
    for (float y = box.minY() - 10; y < box.maxY() + 10; y += 0.5f) {
        for (float x = box.minX() - 10; x < box.maxX() + 10; x += 0.5f) {
            if (at(Vec2(x, y)).r < 200) continue;
            ++(box.containsPoint(Vec2(x, y)) ? inkInside : inkOutside);
        }
    }
    // Without a minimum inside, a label that draws nothing would pass the check below.
    EXPECT_GT(inkInside, 100);
    EXPECT_EQ(inkOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, DemoPixels,
                         ::testing::Values(FrameCase{"sd", 480, 320}, FrameCase{"hd", 960, 640},
                                           FrameCase{"wide", 1280, 720}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
