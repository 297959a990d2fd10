/*
 * Places one node at a time in a 480 x 320 view, draws a frame and counts the quads that reach the
 * recording renderer. The small helpers position, scale, turn or nest a node and hand it back, so
 * a table row can describe a placement in one expression. The fixture clears the scene before
 * adding the next node, which ties the count to that node and its children.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "test_scene_support.h"

namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

// Answers the same type it was given, so a Sprite can still be held as a Sprite. The helpers below
// answer a plain Node and therefore go on the outside.
template <typename N>
N* at(N* node, float x, float y) {
    node->setPosition(x, y);
    return node;
}

Node* scaled(Node* node, float scale) {
    node->setScale(scale);
    return node;
}

Node* turned(Node* node, float degrees) {
    node->setRotation(degrees);
    return node;
}

Node* inParent(Node* child, float x, float y) {
    Node* parent = at(Node::create(), x, y);
    parent->addChild(child);
    return parent;
}

// The view is 480 x 320 points; the picture 40 x 20, anchored at its centre.
class SceneCulling : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    // The table expects 0 after rows that drew 1, so the recorder must hold the last frame alone.
    std::size_t quadsDrawnOf(Node* placed) {
        scene->removeAllChildren();
        scene->addChild(placed);
        frame();
        return recorder.draws.size();
    }

    // Static, so that the table's lambdas can call it without capturing the fixture.
    static Sprite* sprite() { return Sprite::createWithSpriteFrame(scenetest::makeFrame(40, 20)); }

    engine::Scene* scene = nullptr;
};

TEST_F(SceneCulling, OnlyWhatReachesTheVisibleAreaIsDrawn) {
    // The picture reaches 20 points sideways and 10 up and down from its centre: at x = -19 its
    // right edge is at 1, at -21 it is at -1. Scaled by 3 at x = -50 it reaches -50 + 60 = 10.
    // Turned by 45 degrees, its short half of 10 points towards the screen: the corner is 19.8
    // away from (-14, -14), out of reach, but 7.1 away from (-5, -5).
    const struct {
        const char* name;
        std::function<Node*()> place;
        std::size_t drawn;
    } cases[] = {
        {"inside", [] { return at(sprite(), 240, 160); }, 1},
        {"one point over the left edge", [] { return at(sprite(), -19, 160); }, 1},
        {"wholly left", [] { return at(sprite(), -21, 160); }, 0},
        {"wholly right", [] { return at(sprite(), 501, 160); }, 0},
        {"wholly above", [] { return at(sprite(), 240, 331); }, 0},
        {"wholly below", [] { return at(sprite(), 240, -11); }, 0},
        // Centre off screen, but scaled up it reaches in.
        {"scaled onto the screen", [] { return scaled(at(sprite(), -50, 160), 3.0f); }, 1},
        {"mirrored, inside", [] { return scaled(at(sprite(), 10, 10), -1.0f); }, 1},
        // Turned a quarter, the picture is 20 wide: its right edge is at x = -1.
        {"turned, wholly left", [] { return turned(at(sprite(), -11, 160), 90); }, 0},
        {"turned, reaching in", [] { return turned(at(sprite(), -9, 160), 90); }, 1},
        // Turned by 45 degrees off the bottom-left corner: its box overlaps the screen's
        // corner, the picture itself does not.
        {"turned, box over the corner only", [] { return turned(at(sprite(), -14, -14), 45); }, 0},
        {"turned, over the corner", [] { return turned(at(sprite(), -5, -5), 45); }, 1},
        {"in a parent moved off screen", [] { return inParent(sprite(), 600, 0); }, 0},
        {"in a parent moved back on", [] { return inParent(at(sprite(), -400, 0), 600, 100); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quadsDrawnOf(c.place()), c.drawn);
    }
}

// The parent covers x -120..-80, yet its child lies 150 points further right. Skipping a whole
// branch because its parent is off screen would lose the child.
TEST_F(SceneCulling, AChildOnScreenIsDrawnUnderAParentThatIsNot) {
    Sprite* parent = at(sprite(), -100, 160);
    parent->addChild(at(sprite(), 150, 10));
    EXPECT_EQ(quadsDrawnOf(parent), 1u);
}

TEST_F(SceneCulling, AProgressBarOffScreenIsNotDrawn) {
    for (const float y : {160.0f, 400.0f}) {
        engine::ProgressTimer* bar = engine::ProgressTimer::create(sprite());
        // A full bar has a quad to draw, so a count of 0 at y = 400 comes from its place and not
        // from an empty bar.
        bar->setPercentage(100);
        EXPECT_EQ(quadsDrawnOf(at(bar, 240, y)), y < 320 ? 1u : 0u) << y;
    }
}

}  // namespace
