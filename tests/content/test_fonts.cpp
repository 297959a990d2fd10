/*
 * Checks that each font family loads at both densities, carries the glyphs its texts need and
 * agrees with its own declarations. glyphsNeeded builds one set of codes for the family.
 * expectFontFile then loads one density's file through the engine, reads the same file again as
 * text through declarationsOf and compares the two. The line heights it returns let the test
 * compare the densities with each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "asset_lookup.h"
#include "config_files.h"
#include "content_names.h"
#include "engine/text/BMFont.h"
#include "plist_values.h"
#include "tests/support/LogCapture.h"

using engine::BMFont;
using engine::Texture2D;

namespace {
// The label ends up in the test's name, so it must hold only letters, digits and underscores.
struct FontFamily {
    const char* label;
    std::string file;  // without the density suffix and ".fnt"
    bool showsAchievementNames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FontFamily; otherwise parameters are printed as raw bytes.
void PrintTo(const FontFamily& family, std::ostream* out) { *out << family.file; }

const std::string kBaseGlyphs = "0123456789+ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::vector<std::string> achievementNames() {
    // Declared before config so that it exists while the configuration files are read.
    const AssetLookup lookup(kSd);
    const ConfigFiles config;
    const engine::PlistDictionary* table =
        config.complete() ? dictionaryAt(config.game(), "Achievements_android") : nullptr;
    std::vector<std::string> names;
    // With an incomplete configuration or no table the loop runs over an empty list and no names
    // come back.
    for (const std::string& id : table ? table->keys() : std::vector<std::string>()) {
        if (const engine::PlistDictionary* entry = dictionaryAt(*table, id))
            names.push_back(textAt(*entry, "Name"));
    }
    return names;
}

// The popup shows each achievement's name with its ASCII letters in upper case.
std::set<uint32_t> glyphsNeeded(const FontFamily& family) {
    std::set<uint32_t> needed(kBaseGlyphs.begin(), kBaseGlyphs.end());
    if (!family.showsAchievementNames) return needed;
    for (const std::string& name : achievementNames()) {
        // Each byte counts as one code: 'a' (97) becomes 97 - 97 + 65 = 65, 'A'. The unsigned type
        // matters, as a signed char above 127 would turn into a huge uint32_t.
        for (const unsigned char c : name) needed.insert(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return needed;
}

// A numeric "key=value" field of a font line; -1 when the line has none.
int fieldOf(const std::string& line, const std::string& key) {
    // The leading space keeps a key from matching the tail of a longer one. In "chars count=95"
    // the match is at 5, and 5 + 5 + 2 = 12 is where the number starts, the 2 being the space and
    // the equals sign.
    const std::size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 2);
}

// What a font file declares beyond what the engine's parser keeps.
struct FontDeclarations {
    // The -1 stands for "not declared" and equals no real page size or number of char lines, so a
    // file without its common or chars line fails the comparisons.
    int pageWidth = -1;
    int pageHeight = -1;
    int charCount = -1;
    int charLines = 0;
    std::vector<int> pageIds;
};

FontDeclarations declarationsOf(const std::string& fntText) {
    FontDeclarations declared;
    std::istringstream lines(fntText);
    for (std::string line; std::getline(lines, line);) {
        // The whole first word is compared, which keeps "char" and "chars" apart; a line without a
        // space is its own keyword.
        const std::string keyword = line.substr(0, line.find(' '));
        if (keyword == "common") {
            declared.pageWidth = fieldOf(line, "scaleW");
            declared.pageHeight = fieldOf(line, "scaleH");
        } else if (keyword == "page") {
            declared.pageIds.push_back(fieldOf(line, "id"));
        } else if (keyword == "chars") {
            declared.charCount = fieldOf(line, "count");
        } else if (keyword == "char") {
            ++declared.charLines;
        }
    }
    return declared;
}

bool liesOnItsPage(const engine::BMFontGlyph& glyph, const BMFont& font) {
    const Texture2D* page = font.pageTexture(glyph.page);
    // The maximum edges may equal the page size: a glyph 12 wide at x 500 ends at 512 and still
    // fits a page 512 wide.
    return page && glyph.rect.minX() >= 0 && glyph.rect.minY() >= 0 &&
           glyph.rect.maxX() <= page->pixelsWide() && glyph.rect.maxY() <= page->pixelsHigh();
}

// Loads `file` through the engine's parser as the game does at `density` and checks it
// against its own declarations; answers its line height in pixels (0 when it did not load).
float expectFontFile(const std::string& file, const std::set<uint32_t>& needed,
                     const Density& density) {
    SCOPED_TRACE(file);
    const AssetLookup lookup(density);
    // Started after the lookup and examined straight after the load, so the lines belong to this
    // font.
    LogCapture log;
    const BMFont* font = BMFont::fontForFile(file);
    EXPECT_TRUE(log.lines.empty()) << joinedLines(log.lines);
    if (!font) {
        // ASSERT macros return void and cannot be used in a function that returns a float, hence
        // the explicit return.
        ADD_FAILURE() << "not loaded";
        return 0;
    }
    const FontDeclarations declared = declarationsOf(fileContents(file));
    for (int id : declared.pageIds) {
        const Texture2D* page = font->pageTexture(id);
        EXPECT_TRUE(page && page->pixelsWide() == declared.pageWidth &&
                    page->pixelsHigh() == declared.pageHeight)
            << "page " << id << " is not the " << declared.pageWidth << " x " << declared.pageHeight
            << " pixels that its common line declares";
    }
    EXPECT_EQ(declared.charCount, declared.charLines) << "chars count against char lines";
    for (const uint32_t code : needed) {
        const engine::BMFontGlyph* glyph = font->glyph(code);
        EXPECT_TRUE(glyph && liesOnItsPage(*glyph, *font))
            << "no glyph on a page for '" << static_cast<char>(code) << "' (" << code << ")";
    }
    return font->lineHeight();
}

class Fonts : public ::testing::TestWithParam<FontFamily> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Families, Fonts,
                         ::testing::Values(FontFamily{"counters", kCounterFont, false},
                                           FontFamily{"popup", kPopupFont, true}),
                         [](const ::testing::TestParamInfo<FontFamily>& family) {
                             return std::string(family.param.label);
                         });

TEST_P(Fonts, BothDensitiesCarryEveryGlyphAndHdHasTwiceTheLineHeight) {
    const auto needed = glyphsNeeded(GetParam());
    const float sd = expectFontFile(GetParam().file + kSd.fontSuffix + ".fnt", needed, kSd);
    const float hd = expectFontFile(GetParam().file + kHd.fontSuffix + ".fnt", needed, kHd);
    // The 2 pixels allow for rounding: an sd height of 33 accepts an hd height from 64 to 68.
    EXPECT_NEAR(hd, 2 * sd, 2) << "line heights in pixels";
}
