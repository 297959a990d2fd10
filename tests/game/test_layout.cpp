/*
 * Checks how interface items get their place, picture and pulse from the configuration. The
 * controller turns a name into a point on the visible area, and UIItem::create combines that point
 * with the picture of the same name.
 */
#include <gtest/gtest.h>

#include "Classes/config/GameController.h"
#include "Classes/config/UIItem.h"
#include "engine/platform/Director.h"
#include "tests/game/GameTestSupport.h"

namespace {

class LayoutTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useScreen(1280.0f, 720.0f);  // 569 x 320 points
    }
};

TEST_F(LayoutTest, PositionsAreFractionsOfTheVisibleAreaFirstEntryWins) {
    ASSERT_EQ(engine::Director::shared().visibleSize(), engine::Size(569, 320));
    struct Case {
        const char* name;
        engine::Vec2 position;
    };
    const Case cases[] = {
        {"GUI_GameLogo-image", {284.5f, 160.0f}},  // a later entry of the same name says {0,0}
        {"GUI_CoinIcon-image", {569.0f, 320.0f}}, {"GUI_PauseButton-image", {569.0f, 160.0f}},
        {"GUI_Nowhere-image", {0.0f, 0.0f}},      {"gui_gamelogo-image", {0.0f, 0.0f}},
    };
    // Half of 569 by 320 gives (284.5, 160). Names match by exact case, and one that is not found
    // yields (0, 0) instead of an error.
    GameController* controller = GameController::sharedGameController();
    for (const Case& c : cases) {
        EXPECT_EQ(controller->getPositionOfUIItem(c.name), c.position) << c.name;
    }
}

TEST_F(LayoutTest, ItemTakesPictureAndLayoutOfItsName) {
    UIItem* logo = UIItem::create("GUI_GameLogo-image");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(284.5f, 160.0f));
    EXPECT_TRUE(logo->bouncing);
    EXPECT_EQ(logo->getContentSize(), engine::Size(20, 10));

    EXPECT_EQ(UIItem::create("GUI_PauseButton-image"), nullptr) << "laid out but no picture";

    // A missing layout is tolerated where a missing picture is not: the item stays at the origin
    // and its update leaves the scale alone.
    UIItem* unplaced = UIItem::create("GUI_UnlockButton-image");
    ASSERT_NE(unplaced, nullptr);
    EXPECT_EQ(unplaced->getPosition(), engine::Vec2());
    EXPECT_FALSE(unplaced->bouncing);
    unplaced->update(0.157f);
    EXPECT_EQ(unplaced->getScaleX(), 1.0f);
}

TEST_F(LayoutTest, PulseSwingsAQuarterPeriodApartAndWraps) {
    UIItem* logo = UIItem::create("GUI_GameLogo-image");
    ASSERT_NE(logo, nullptr);
    // The height is near the middle of its swing, where it changes fastest, so it gets a wider
    // tolerance than the width at its peak.
    logo->update(0.157f);  // u = pi / 2
    EXPECT_NEAR(logo->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(logo->getScaleY(), 1.05f, 1e-3);

    // The total of 31.457 sets the clock to exactly zero, with no remainder kept.
    logo->update(31.3f);  // past ten periods
    EXPECT_EQ(logo->bounceTime, 0.0f);
}

}  // namespace
