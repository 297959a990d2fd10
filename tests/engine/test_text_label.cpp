/*
 * Checks how a bitmap-font label measures, places and draws its text, with a small fixture font
 * whose metrics are simple enough to add up by hand. Layout tests read the size or the placed
 * glyphs straight from the label; drawing tests put it in a scene, run one frame and look at the
 * quads the recorder kept. Tests of missing glyphs or faulty fonts start capturing the log before
 * create(), because problems are reported while the label is being made.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "test_scene_support.h"

namespace {

using engine::LabelBMFont;
using engine::Rect;
using engine::Size;
using engine::TextAlignment;

const std::string kTinyFont = std::string(BRINEFALL_FIXTURES) + "/scene/tiny.fnt";

class TextLabel : public scenetest::SceneTest {};

TEST_F(TextLabel, WidthIsThePenAfterAdvancesAndKerning) {
    // Tiny font: A advances 5, V 6, 0 4, space 3; kerning A->V -2; line height 10.
    const struct {
        // AV is 5 - 2 + 6 = 9. VA is 6 + 5 = 11, because a kerning pair counts in one order only,
        // and in "A V" the space parts the pair: 5 + 3 + 6 = 14. With several lines the widest one
        // sets the width, and each line adds 10 to the height, the blank one in "A\n\nA" included.
        const char* text;
        Size size;
    } cases[] = {
        {"A", {5, 10}},  {"AV", {9, 10}},    {"VA", {11, 10}},    {"A V", {14, 10}},
        {"00", {8, 10}}, {"AV\nA", {9, 20}}, {"A\n\nA", {5, 30}}, {"", {0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LabelBMFont* label = LabelBMFont::create(c.text, kTinyFont);
        EXPECT_EQ(label->getContentSize(), c.size);
    }
}

TEST_F(TextLabel, GlyphsSitOnTheirLinesAndShorterLinesFollowTheAlignment) {
    // The lines are 9 and 5 wide, which leaves 4 to share out before the second one: none at the
    // left, half of it (2) in the centre, all 4 at the right.
    const struct {
        TextAlignment alignment;
        float secondLineX;
    } cases[] = {{TextAlignment::Left, 0}, {TextAlignment::Center, 2}, {TextAlignment::Right, 4}};
    for (const auto& c : cases) {
        LabelBMFont* label = LabelBMFont::create("AV\nA", kTinyFont, c.alignment);
        const auto& glyphs = label->placedGlyphs();
        // The line break places no glyph, so four characters give three entries.
        ASSERT_EQ(glyphs.size(), 3u);
        EXPECT_EQ(glyphs[0].rect, Rect(0, 12, 4, 6));  // top line: 20 - yoffset 2 - height 6
        EXPECT_EQ(glyphs[1].rect, Rect(4, 12, 4, 6));  // pen 5 - 2 kerning + xoffset 1
        // The second line's top is at 10, so the glyph's bottom is 10 - 2 - 6 = 2.
        EXPECT_EQ(glyphs[2].rect, Rect(c.secondLineX, 2, 4, 6));
    }
}

TEST_F(TextLabel, FontPixelsCountHalfOnTwiceDenseTextures) {
    engine::TextureCache::shared().setContentScale(2.0f);
    LabelBMFont* label = LabelBMFont::create("AV", kTinyFont);
    // At scale 2 the font's 9 by 10 pixels become 4.5 by 5 units. The scale is set before the
    // label is made.
    EXPECT_EQ(label->getContentSize(), Size(4.5f, 5));
}

TEST_F(TextLabel, MissingGlyphsAreSkippedWithOneLogLine) {
    captureLog();
    LabelBMFont* label = LabelBMFont::create("AxyA", kTinyFont);
    // x and y take up no width: the two A's give 5 + 5 = 10.
    EXPECT_EQ(label->getContentSize(), Size(10, 10));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("tiny.fnt"), std::string::npos);
    EXPECT_NE(logLines[0].find("\"xy\""), std::string::npos);
}

TEST_F(TextLabel, MissingFontFileLeavesAnEmptyLabelThatStillWorks) {
    captureLog();
    LabelBMFont* label = LabelBMFont::create("12", "Font/no_such_font.fnt");
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find("Font/no_such_font.fnt"), std::string::npos);
    // The string is kept even though there is no font to measure or draw it with.
    label->setString("345");
    EXPECT_EQ(label->getString(), "345");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(label);
    director().runWithScene(scene);
    frame();
    EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(TextLabel, BrokenLinesAreLoggedWithFileAndLineAndSkipped) {
    captureLog();
    LabelBMFont* label =
        LabelBMFont::create("AA", std::string(BRINEFALL_FIXTURES) + "/scene/broken.fnt");
    // The intact lines of the font still count: two advances of 5 and a line height of 10.
    EXPECT_EQ(label->getContentSize(), Size(10, 10));
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("broken.fnt:3"), std::string::npos);
    EXPECT_NE(logLines[1].find("broken.fnt:5"), std::string::npos);
    EXPECT_NE(logLines[2].find("broken.fnt:6"), std::string::npos);
}

TEST_F(TextLabel, DrawsOneQuadPerGlyphInTheLabelsColour) {
    LabelBMFont* label = LabelBMFont::create("A0", kTinyFont);
    // With the anchor at zero, the position is the label's bottom-left corner, so a quad lies at
    // the position plus its glyph's rect.
    label->setAnchorPoint(engine::Vec2::ZERO);
    label->setPosition(100, 50);
    label->setColor(engine::Color3B(255, 192, 64));
    label->setOpacity(128);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(label);
    director().runWithScene(scene);
    frame();
    ASSERT_EQ(recorder.draws.size(), 2u);
    const auto& zero = recorder.draws[1];
    ASSERT_NE(zero.texture, nullptr);
    // The 0 starts after A's advance, at 100 + 5, and 2 above the label's bottom. It is 3 by 6,
    // which gives 108 and 58 for the far corner.
    EXPECT_EQ(zero.quad.bottomLeft.position, engine::Vec2(105, 52));
    EXPECT_EQ(zero.quad.topRight.position, engine::Vec2(108, 58));
    // Opacity goes into alpha alone; the colour channels are not multiplied by it.
    EXPECT_EQ(zero.quad.bottomLeft.color, engine::Color4B(255, 192, 64, 128));
    // Glyph "0" lies at x 10..13, y 0..6 of the 16 x 8 page; v = 0 is the top row.
    EXPECT_FLOAT_EQ(zero.quad.bottomLeft.texCoord.u, 10.0f / 16);
    // v grows downwards, so the bottom of the quad has the larger v.
    EXPECT_FLOAT_EQ(zero.quad.bottomLeft.texCoord.v, 6.0f / 8);
    EXPECT_FLOAT_EQ(zero.quad.topRight.texCoord.u, 13.0f / 16);
    EXPECT_FLOAT_EQ(zero.quad.topRight.texCoord.v, 0.0f);
}

}  // namespace
