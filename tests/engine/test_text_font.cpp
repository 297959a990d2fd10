/*
 * Gives BMFont a font description as text and checks what each line sets. Both tests append their
 * own lines to the same three good ones, so a refused line shows up as a glyph, kerning and line
 * height that have not changed. The captured log tells the two outcomes apart: a refused line is
 * reported with its source name, line number and key, and good input logs nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/BMFont.h"
#include "test_files_support.h"
#include "tests/support/LogCapture.h"

using engine::BMFont;

namespace {
// Lines 1 to 3; each case's line is line 4 and tries to change what they set.
const std::string kGoodLines =
    "common lineHeight=10 base=8\n"
    "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=2 xadvance=5 page=0\n"
    "kerning first=65 second=86 amount=-2\n";
}  // namespace

TEST(BitmapFontParsing, BadNumbersSkipTheirLineAndNameFileLineAndKey) {
    // 1114112 is one past the last code point, U+10FFFF. 65.0 and 0x41 both amount to 65 but are
    // refused, since an id has to be a plain decimal integer. 1e39 overflows a float, whereas 1e10
    // would fit one and is still refused as a line height.
    const struct {
        const char* line;
        const char* problem;
    } cases[] = {
        {"char id=-1 xadvance=9", "char id is \"-1\", expected a code point (0 to 1114111)"},
        {"char id=1114112 xadvance=9", "char id is \"1114112\""},
        {"char id=65.0 xadvance=9", "char id is \"65.0\""},
        {"char id=0x41 xadvance=9", "char id is \"0x41\""},
        {"char xadvance=9", "char id is missing"},
        {"char id=65 xadvance=9 page=1e10", "char page is \"1e10\", expected a page number"},
        {"char id=65 xadvance=9 page=-1", "char page is \"-1\""},
        {"char id=65 xadvance=nan", "char xadvance is \"nan\", expected a number of pixels"},
        {"char id=65 xadvance=9 x=1e39", "char x is \"1e39\""},
        {"char id=65 xadvance=9px", "char xadvance is \"9px\""},
        {"kerning first=65 second=nan amount=3", "kerning second is \"nan\""},
        {"kerning first=65 second=86 amount=2,5", "kerning amount is \"2,5\""},
        {"common lineHeight=1e10 base=8", "common lineHeight is \"1e10\""},
        {"page id=-3 file=\"tiny.png\"", "page id is \"-3\""},
    };
    ScopedFileLookup lookup(".", {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        const BMFont* font = BMFont::createFromText(kGoodLines + c.line + "\n", "bad.fnt", "");
        EXPECT_TRUE(log.has({"bad.fnt:4: ", c.problem, "line skipped"}))
            << (log.lines.empty() ? "(no log)" : log.lines[0]);
        ASSERT_NE(font->glyph('A'), nullptr);
        // 5 and not 9: a line is dropped as a whole, so a valid xadvance=9 beside a bad id or page
        // must not be applied.
        EXPECT_EQ(font->glyph('A')->xAdvance, 5.0f);
        EXPECT_EQ(font->glyph('A')->page, 0);
        EXPECT_EQ(font->kerning('A', 'V'), -2.0f);
        EXPECT_EQ(font->lineHeight(), 10.0f);
        // Looking up a page id that was never set gives null, in the cases without a page line
        // too.
        EXPECT_EQ(font->pageTexture(-3), nullptr);
    }
}

TEST(BitmapFontParsing, GoodLinesSetGlyphsKerningsAndMetrics) {
    ScopedFileLookup lookup(".", {});
    LogCapture log;
    const BMFont* font = BMFont::createFromText(
        kGoodLines +
            "char id=128031 x=1.5 y=2 width=3 height=4 xoffset=-1 yoffset=+2 "
            "xadvance=6.25 page=1\nkerning first=128031 second=65 amount=0.5\n",
        "good.fnt", "");
    // gtest evaluates the streamed message only when the check fails, and then lines[0] exists.
    EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    // 128031 is U+1F41F, above 0xFFFF, so ids must not be cut to 16 bits on the way in or in a
    // kerning pair.
    const engine::BMFontGlyph* fish = font->glyph(128031);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->rect, engine::Rect(1.5f, 2, 3, 4));
    EXPECT_EQ(fish->xOffset, -1.0f);
    // The input is "+2": a leading plus sign is accepted.
    EXPECT_EQ(fish->yOffset, 2.0f);
    EXPECT_EQ(fish->xAdvance, 6.25f);
    EXPECT_EQ(fish->page, 1);
    EXPECT_EQ(font->kerning(128031, 'A'), 0.5f);
    EXPECT_EQ(font->base(), 8.0f);
}
