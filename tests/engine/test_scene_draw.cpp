/*
 * Builds small scenes, draws one frame and compares the recorded quads with corners, colours and
 * textures worked out by hand. Nodes go into the running scene that the fixture sets up, and
 * draw() answers the recorder's list for the frame. The cases follow a quad through anchor, scale,
 * rotation and parents, then through draw order, tint, trimming, cropping and the size of the
 * view. Tests that look at the first quad assert the number of draws beforehand, since an empty
 * list has no first element.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "test_scene_support.h"

namespace {

using engine::Color4B;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

class SceneDraw : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    // Draws one frame and answers what reached the renderer.
    const std::vector<scenetest::RecordingRenderer::Draw>& draw() {
        // The answer refers to the recorder's own list, so it describes this frame until the next
        // one is drawn.
        frame();
        return recorder.draws;
    }

    static void expectNear(const Vec2& actual, const Vec2& expected) {
        // Rotation goes through sines and cosines in floating point, so exact equality would be
        // too strict.
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
    }

    engine::Scene* scene = nullptr;
};

// The corners are the picture's own, so after a turn bottomLeft need not be lowest on screen. A
// clockwise quarter turn takes an offset (x, y) to (y, -x): the bottom-left offset (-20, -10)
// becomes (-10, 20), which puts that corner at (90, 120). In the scaled parent the sprite starts
// at 50 + 2 * 10 = 70 and is 80 wide, so it ends at 150.
TEST_F(SceneDraw, QuadCornersFollowAnchorScaleClockwiseRotationAndParents) {
    const struct {
        const char* name;
        std::function<Node*(Sprite*)> place;  // answers the node to add to the scene
        Vec2 bottomLeft, topRight;            // corners of the 40 x 20 picture
    } cases[] = {
        {"centred anchor",
         [](Sprite* s) {
             s->setPosition(100, 100);
             return s;
         },
         {80, 90},
         {120, 110}},
        {"bottom-left anchor",
         [](Sprite* s) {
             s->setAnchorPoint(Vec2::ZERO);
             s->setPosition(10, 20);
             return s;
         },
         {10, 20},
         {50, 40}},
        {"scale x and y",
         [](Sprite* s) {
             s->setPosition(100, 100);
             s->setScaleX(2);
             s->setScaleY(0.5f);
             return s;
         },
         {60, 95},
         {140, 105}},
        {"quarter turn clockwise",
         [](Sprite* s) {
             s->setPosition(100, 100);
             s->setRotation(90);
             return s;
         },
         {90, 120},
         {110, 80}},
        {"inside a scaled, moved parent",
         [](Sprite* s) {
             Node* parent = Node::create();
             parent->setPosition(50, 50);
             parent->setScale(2);
             s->setAnchorPoint(Vec2::ZERO);
             s->setPosition(10, 0);
             parent->addChild(s);
             return parent;
         },
         {70, 50},
         {150, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sprite of the case before would otherwise be drawn too and break the count of one.
        scene->removeAllChildren();
        scene->addChild(c.place(Sprite::createWithSpriteFrame(scenetest::makeFrame(40, 20))));
        const auto& draws = draw();
        ASSERT_EQ(draws.size(), 1u);
        expectNear(draws[0].quad.bottomLeft.position, c.bottomLeft);
        expectNear(draws[0].quad.topRight.position, c.topRight);
    }
}

TEST_F(SceneDraw, ChildrenDrawByZOrderThenOrderOfAdding) {
    // Each sprite has its own texture, so the draw order names them.
    std::vector<engine::Texture2D*> textures;
    // Textures are stored in order of creation, so the numbers beside the calls below are indices
    // into `textures`.
    const auto sprite = [&textures]() {
        Sprite* s = Sprite::createWithTexture(scenetest::makeTexture(4, 4));
        textures.push_back(s->getTexture());
        return s;
    };
    Sprite* parent = sprite();       // 0
    parent->addChild(sprite(), 1);   // 1
    parent->addChild(sprite(), -1);  // 2: below the parent
    parent->addChild(sprite());      // 3
    parent->addChild(sprite());      // 4: same z as 3, added later
    Sprite* hidden = sprite();       // 5
    hidden->addChild(sprite());      // 6: hidden with its parent
    hidden->setVisible(false);
    parent->addChild(hidden, -5);
    Sprite* moved = sprite();  // 7
    parent->addChild(moved, 9);
    // The change comes after adding, so the children have to be sorted by the new value: -2 puts
    // this one below the child at -1.
    moved->setZOrder(-2);
    scene->addChild(parent);

    std::vector<engine::Texture2D*> order;
    for (const auto& d : draw()) order.push_back(d.texture);
    // By z the order is 7 (-2), 2 (-1), the parent itself, 3 and 4 (both 0), then 1 (1). Sprites 5
    // and 6 are missing because a hidden node takes its children with it.
    EXPECT_EQ(order, (std::vector<engine::Texture2D*>{textures[7], textures[2], textures[0],
                                                      textures[3], textures[4], textures[1]}));
}

TEST_F(SceneDraw, ColourIsTheTintWithTheOpacityAsAlphaAndTheBlendIsKept) {
    Sprite* flash = Sprite::createWithSpriteFrame(scenetest::makeFrame(8, 8));
    flash->setColor(engine::Color3B(100, 150, 200));
    flash->setOpacity(64);
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    scene->addChild(flash);
    const auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    // The tint is not multiplied by the opacity: red stays 100, where multiplying by 64 / 255
    // would give about 25.
    EXPECT_EQ(draws[0].quad.topLeft.color, Color4B(100, 150, 200, 64));
    EXPECT_EQ(draws[0].blend, engine::BlendFunc::ADDITIVE);
}

TEST_F(SceneDraw, SpritesWithoutAPictureDrawNothing) {
    // Capturing starts before the sprites are made, so that messages from creating them are caught
    // as well.
    captureLog();
    scene->addChild(Sprite::create());
    scene->addChild(Sprite::create("Images/no_such_picture.png"));
    scene->addChild(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    scene->addChild(nullptr);
    EXPECT_TRUE(draw().empty());
    // A sprite whose picture or frame is missing is still a node and is added; the null child is
    // ignored, so four calls leave three children.
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    EXPECT_GE(logLines.size(), 3u);  // the picture, the frame and the null child are named
}

TEST_F(SceneDraw, TrimmedFrameLandsWhereTheUntrimmedPictureWould) {
    // A 10 x 10 trim of a 40 x 20 picture, its centre 5 points right of the picture's centre.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(scenetest::makeTexture(64, 64), engine::Rect(0, 0, 10, 10),
                                    false, Vec2(5, 0), engine::Size(40, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2::ZERO);
    scene->addChild(sprite);
    // The content size is that of the untrimmed picture, and the anchor refers to it. The
    // picture's centre is (20, 10), the trim's centre is 5 further right at (25, 10), and half of
    // 10 on each side gives (20, 5) to (30, 15).
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 20));
    const auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    expectNear(draws[0].quad.bottomLeft.position, {20, 5});
    expectNear(draws[0].quad.topRight.position, {30, 15});
}

// The rate says how far each axis follows the percentage: with {1, 0} the width shrinks and the
// height stays full. From the centre at 50 percent, 100 x 10 becomes 50 x 5 around (50, 5), that
// is (25, 2.5) to (75, 7.5).
TEST_F(SceneDraw, ProgressBarShowsTheCroppedPartOfItsPicture) {
    const struct {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        Vec2 bottomLeft, topRight;  // in the bar's own space (anchor at the origin below)
        float uRight;
    } cases[] = {
        {"left-anchored, a quarter", {0, 0}, {1, 0}, 25, {0, 0}, {25, 10}, 0.25f},
        {"left-anchored, clamped above 100", {0, 0}, {1, 0}, 150, {0, 0}, {100, 10}, 1.0f},
        {"left-anchored, empty", {0, 0}, {1, 0}, -5, {0, 0}, {0, 0}, 0.0f},
        {"from the centre, both axes", {0.5f, 0.5f}, {1, 1}, 50, {25, 2.5f}, {75, 7.5f}, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        auto* bar = engine::ProgressTimer::create(
            Sprite::createWithSpriteFrame(scenetest::makeFrame(100, 10)));
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        // With the anchor and the position both at the origin, scene coordinates equal the bar's
        // own.
        bar->setAnchorPoint(Vec2::ZERO);
        scene->addChild(bar);
        const auto& draws = draw();
        // A right edge at 0 marks the empty bar in the table. It draws nothing, so there is no
        // quad to examine.
        if (c.topRight.x == 0) {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        ASSERT_EQ(draws.size(), 1u);
        expectNear(draws[0].quad.bottomLeft.position, c.bottomLeft);
        expectNear(draws[0].quad.topRight.position, c.topRight);
        // The texture coordinate shrinks along with the quad, which tells cropping from squeezing:
        // a quarter of the bar ends at u = 0.25, not at 1.
        EXPECT_NEAR(draws[0].quad.topRight.texCoord.u, c.uRight, 1e-5);
    }
}

TEST_F(SceneDraw, ColourLayerCoversTheVisibleArea) {
    useFrame(1280, 720);
    scene->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 200)));
    const auto& draws = draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, nullptr);
    // At a height of 320 points the view is 320 * 1280 / 720 = 568.9 wide, and the layer reaches
    // the next whole point, 569.
    expectNear(draws[0].quad.topRight.position, {569, 320});
    EXPECT_EQ(draws[0].quad.bottomLeft.color, Color4B(0, 0, 0, 200));
}

}  // namespace
