/*
 * Checks how the back and middle layers of a scrolling background start, move, wrap, stop and
 * scale. Each layer is a pair of copies laid end to end with one point of overlap. A test edits
 * the configuration or the screen first, then creates the background, then calls update itself
 * with chosen frame times, so that positions can be worked out by hand. A speed of 1 moves ten
 * points per second at factor 1.
 */
#include "Classes/screens/BackgroundScene.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/MenuTestSupport.h"

namespace {

using engine::Vec2;

// overrideConfig looks for these texts as they stand, so the line break and the tab must match the
// shipped file.
constexpr const char* kShippedBackSpeed = "<key>GFB_BackGround_speed</key>\n\t<real>1.5</real>";
constexpr const char* kLandscape = "<key>QX_Orientation</key>\n\t<string>Landscape</string>";
constexpr const char* kPortrait = "<key>QX_Orientation</key>\n\t<string>Portrait</string>";
constexpr const char* kMiddleImage =
    "<key>QX_MidGround-image</key>\n\t<string>background_mid.png</string>";

std::string backSpeed(const char* speed) {
    return std::string("<key>GFB_BackGround_speed</key>\n\t<real>") + speed + "</real>";
}

class BackgroundTest : public MenuTest {
protected:
    // Adds the background to a scene that is retained but not run, so only the test's own update
    // calls move it. The holder is overwritten here, so a test that makes several backgrounds
    // releases it after each one.
    BackgroundScene* makeBackground() {
        BackgroundScene* made = BackgroundScene::create();
        holder = engine::Scene::create();
        holder->addChild(made);
        holder->retain();
        return made;
    }
    void TearDown() override {
        // Released before the base class resets the engine, so that the scene does not outlast the
        // state it was made in.
        engine::safeRelease(holder);
        MenuTest::TearDown();
    }
    // One second in frames of 1/60 s.
    static void runSecond(BackgroundScene* background) {
        for (int frame = 0; frame < 60; ++frame) background->update(1.0f / 60.0f);
    }
    static float extent(const engine::Sprite* copy, bool landscape) {
        const engine::Size size = copy->getContentSize();
        // The x scale serves both axes because the copies are scaled evenly.
        return (landscape ? size.width : size.height) * copy->getScaleX();
    }
    static float along(const engine::Sprite* copy, bool landscape) {
        return landscape ? copy->getPosition().x : copy->getPosition().y;
    }

    engine::Scene* holder = nullptr;
};

TEST_F(BackgroundTest, BackLayerMovesItsSpeedTimesTenTimesTheFactorPerSecond) {
    struct Case {
        const char* orientation;
        bool landscape;
        float factor;
        float moved;
    };
    // Speed 3 times ten times factor 1 gives 30 points in the second, and factor 2 gives 60.
    for (const Case& c : {Case{kLandscape, true, 1.0f, 30.0f}, Case{kPortrait, false, 1.0f, 30.0f},
                          Case{kLandscape, true, 2.0f, 60.0f}}) {
        SCOPED_TRACE(c.orientation);
        // Each round edits the shipped file afresh, so in the landscape rounds the orientation is
        // replaced by itself and stays as it was.
        overrideConfig("GameInfo.plist",
                       {{kShippedBackSpeed, backSpeed("3")}, {kLandscape, c.orientation}});
        BackgroundScene* background = makeBackground();
        ASSERT_EQ(background->landscape, c.landscape);
        background->speedFactor = c.factor;
        const float otherAxis = c.landscape ? background->backSecond->getPosition().y
                                            : background->backSecond->getPosition().x;
        runSecond(background);
        EXPECT_NEAR(along(background->backFirst, c.landscape), -c.moved, 0.01f);
        EXPECT_NEAR(along(background->backSecond, c.landscape),
                    extent(background->backFirst, c.landscape) - 1.0f - c.moved, 0.01f);
        EXPECT_FLOAT_EQ(c.landscape ? background->backSecond->getPosition().y
                                    : background->backSecond->getPosition().x,
                        otherAxis);
        engine::safeRelease(holder);
    }
}

TEST_F(BackgroundTest, NegativeSpeedMovesTheOtherWayAndNeverWraps) {
    overrideConfig("GameInfo.plist", {{kShippedBackSpeed, backSpeed("-3")}});
    BackgroundScene* background = makeBackground();
    // At -3 the layer gains 30 points a second, 3000 in a hundred; the wider tolerance allows for
    // rounding summed over 6000 frames.
    for (int second = 0; second < 100; ++second) runSecond(background);
    EXPECT_NEAR(background->backFirst->getPosition().x, 3000.0f, 0.5f);
}

TEST_F(BackgroundTest, StillLayersKeepTheirPlaceAndGoOnFromThere) {
    BackgroundScene* background = makeBackground();
    runSecond(background);
    const Vec2 stoppedAt = background->midFirst->getPosition();
    background->scrolling = false;
    runSecond(background);
    EXPECT_EQ(background->midFirst->getPosition(), stoppedAt);
    background->scrolling = true;
    runSecond(background);
    // One more second adds one more step of 50 points; the second spent still is not caught up.
    EXPECT_NEAR(background->midFirst->getPosition().x, stoppedAt.x - 50.0f, 0.01f);
}

TEST_F(BackgroundTest, WithoutAMiddlePictureOnlyTheBackLayerScrolls) {
    // Takes out the key together with its value, so the setting is missing rather than empty.
    overrideConfig("ImagesInfo.plist", {{kMiddleImage, ""}});
    BackgroundScene* background = makeBackground();
    EXPECT_EQ(background->midFirst, nullptr);
    EXPECT_EQ(background->midSecond, nullptr);
    EXPECT_EQ(background->getChildrenCount(), 2u);
    runSecond(background);
    EXPECT_NEAR(background->backFirst->getPosition().x, -15.0f, 0.01f);
}

TEST_F(BackgroundTest, MiddleLayerStartsAndWrapsAsItsOrientationWants) {
    const engine::Size visible = engine::Director::shared().visibleSize();
    for (bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        overrideConfig("GameInfo.plist", {{kLandscape, landscape ? kLandscape : kPortrait}});
        BackgroundScene* background = makeBackground();
        engine::Sprite* first = background->midFirst;
        engine::Sprite* second = background->midSecond;
        const float length = extent(first, landscape);
        // The portrait layer starts one screen lower than where it wraps to.
        const Vec2 start =
            landscape ? Vec2(0, visible.height / 2) : Vec2(visible.width / 2, -visible.height);
        const Vec2 wrapped = landscape ? Vec2(0, visible.height / 2) : Vec2(visible.width / 2, 0);
        const Vec2 spacing = landscape ? Vec2(length - 1, 0) : Vec2(0, length - 1);
        EXPECT_EQ(first->getPosition(), start);
        EXPECT_EQ(second->getPosition(), start + spacing);
        EXPECT_EQ(first->getAnchorPoint(), landscape ? Vec2(0, 0.5f) : Vec2(0.5f, 0));

        // Reaching exactly one length back wraps the middle layer.
        const Vec2 nearEnd = landscape ? Vec2(-length + 1, visible.height / 2)
                                       : Vec2(visible.width / 2, -length + 1);
        // One point short of the end, so a single update of one point lands exactly on -length.
        // Both copies then go back together: to the start in landscape, but to y 0 instead of
        // -visible.height in portrait.
        first->setPosition(nearEnd);
        second->setPosition(nearEnd + spacing);
        background->midSpeed = 1.0f / 10.0f;  // one point per second
        background->update(1.0f);
        EXPECT_EQ(first->getPosition(), wrapped);
        EXPECT_EQ(second->getPosition(), wrapped + spacing);
        engine::safeRelease(holder);
    }
}

TEST_F(BackgroundTest, BackLayerWrapsOnlyOncePastItsLength) {
    BackgroundScene* background = makeBackground();
    const float width = extent(background->backFirst, true);
    background->backSpeed = 0.1f;  // one point per second
    // The first update lands on -width and leaves the copy there; the second goes one point past
    // and puts the pair back at 0 and width - 1. The middle layer, by contrast, already wraps on
    // the exact length.
    background->backFirst->setPosition(-width + 1, 0);
    background->backSecond->setPosition(0, 0);
    background->update(1.0f);
    // Exactly one length back is not yet past it.
    EXPECT_FLOAT_EQ(background->backFirst->getPosition().x, -width);
    background->update(1.0f);
    EXPECT_EQ(background->backFirst->getPosition(), Vec2(0, 0));
    EXPECT_EQ(background->backSecond->getPosition(), Vec2(width - 1, 0));
}

TEST_F(BackgroundTest, LayersAreHalvedOnSmallScreens) {
    struct Case {
        float width, height, scale;
    };
    for (const Case& c : {Case{480, 320, 0.5f}, Case{1280, 720, 1.0f}}) {
        // The screen comes first, since it decides which picture folder the background is made
        // from.
        useScreen(c.width, c.height);
        BackgroundScene* background = makeBackground();
        for (engine::Sprite* copy : {background->backFirst, background->backSecond,
                                     background->midFirst, background->midSecond}) {
            EXPECT_FLOAT_EQ(copy->getScaleX(), c.scale);
            EXPECT_FLOAT_EQ(copy->getScaleY(), c.scale);
        }
        // getContentSize leaves out the scale, so it is applied before the one point of overlap is
        // taken off.
        EXPECT_EQ(background->backSecond->getPosition(),
                  Vec2(background->backFirst->getContentSize().width * c.scale - 1, 0));
        engine::safeRelease(holder);
    }
}

}  // namespace
