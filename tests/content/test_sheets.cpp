/*
 * Compares the sprite sheets as the engine loaded them with their own property lists and with the
 * frames the game names. The parameterised tests hold a LoadedSheets for one density and walk
 * kSheets by index, which selects the property list, the frame names and the texture alike. The
 * last test sets the two densities side by side. The frame cache is one shared object, so that
 * test copies the sizes of one density out before it loads the other.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content_names.h"
#include "loaded_sheets.h"
#include "named_frames.h"
#include "plist_values.h"

using engine::PlistDictionary;
using engine::Size;
using engine::SpriteFrame;
using engine::Texture2D;

namespace {
// What a frame entry needs, per sheet format: region, offset, rotation, original size.
const std::vector<std::string>& frameKeys(int format) {
    // Static, so that the returned reference stays valid after the call. Any format but 3 gets the
    // format 2 names.
    static const std::vector<std::string> format2{"frame", "offset", "rotated", "sourceSize"};
    static const std::vector<std::string> format3{"textureRect", "spriteOffset", "textureRotated",
                                                  "spriteSourceSize"};
    return format == 3 ? format3 : format2;
}

std::string metadataText(const PlistDictionary& sheet, const std::string& key) {
    const PlistDictionary* metadata = dictionaryAt(sheet, "metadata");
    // Absent metadata and an absent key both give empty text, which the format test then rejects.
    return metadata ? textAt(*metadata, key) : std::string();
}

bool liesInside(const SpriteFrame& frame, const Texture2D& texture) {
    const engine::Rect& rect = frame.rectInPixels();
    // Stored turned, a rotated frame covers its size with width and height swapped.
    const float wide = frame.isRotated() ? rect.size.height : rect.size.width;
    const float high = frame.isRotated() ? rect.size.width : rect.size.height;
    // A 100 x 40 frame stored turned at x 470 ends at 470 + 40 = 510, inside a texture 512 wide;
    // without the swap it would seem to end at 570.
    return rect.minX() >= 0 && rect.minY() >= 0 && rect.minX() + wide <= texture.pixelsWide() &&
           rect.minY() + high <= texture.pixelsHigh();
}

std::string sizeText(const Size& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// The engine read the frame `name` that sheet `index` lists, from that sheet's texture.
void expectReadInside(const LoadedSheets& sheets, std::size_t index, const std::string& name) {
    // Strictly less: a field of n characters takes names of up to n - 1, which leaves room for a
    // closing zero.
    EXPECT_LT(name.size(), kNameField) << name << " is too long for the game's name fields";
    // Asked first because the frame is dereferenced below; the return keeps one unread frame to
    // one failure.
    if (!sheets.cache().hasSpriteFrame(name)) {
        ADD_FAILURE() << name << " was not read";
        return;
    }
    const SpriteFrame& frame = *sheets.cache().spriteFrameByName(name);
    // The cache looks frames up by name alone, so a name that two sheets list can match the
    // texture of only one of them, and the other sheet fails here.
    EXPECT_EQ(frame.texture(), sheets.texture(index)) << name << " comes from another sheet";
    EXPECT_TRUE(liesInside(frame, *frame.texture())) << name << " lies outside the texture";
}

// Original sizes in points, by sheet and frame name, of the frames the engine read.
std::vector<std::map<std::string, Size>> pointSizes(const Density& density) {
    const LoadedSheets sheets(density);
    std::vector<std::map<std::string, Size>> sizes(kSheets.size());
    for (std::size_t index = 0; index < kSheets.size(); ++index) {
        for (const std::string& name : sheets.frameNames(index)) {
            // Frames the engine did not read are left out, so they show up as a difference between
            // the sets of names.
            if (sheets.cache().hasSpriteFrame(name))
                sizes[index][name] = sheets.cache().spriteFrameByName(name)->originalSize();
        }
    }
    return sizes;
}

// Drops the sizes, so that a failed comparison of two densities prints only names.
std::set<std::string> namesOf(const std::map<std::string, Size>& frames) {
    std::set<std::string> names;
    for (const auto& entry : frames) names.insert(entry.first);
    return names;
}

class SheetsAtDensity : public ::testing::TestWithParam<Density> {
protected:
    // GoogleTest builds a new fixture object for each test, so the sheets are requested again
    // every time.
    LoadedSheets sheets{GetParam()};
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Densities, SheetsAtDensity, ::testing::ValuesIn(kDensities), densityName);

TEST_P(SheetsAtDensity, LoadWithoutComplaint) {
    EXPECT_TRUE(sheets.complaints().empty()) << joinedLines(sheets.complaints());
}

TEST_P(SheetsAtDensity, MetadataMatchesTheTexture) {
    for (std::size_t index = 0; index < kSheets.size(); ++index) {
        SCOPED_TRACE(kSheets[index]);
        // Ends the whole test, so the sheets after an absent one are not examined.
        ASSERT_NE(sheets.sheet(index), nullptr);
        const std::string format = metadataText(*sheets.sheet(index), "format");
        EXPECT_TRUE(format == "2" || format == "3") << "format \"" << format << "\"";
        const Texture2D* texture = sheets.texture(index);
        ASSERT_NE(texture, nullptr) << "texture not loaded";
        const std::string size = metadataText(*sheets.sheet(index), "size");
        EXPECT_EQ(engine::parseSize(size), Size(texture->pixelsWide(), texture->pixelsHigh()))
            << "metadata size \"" << size << "\", texture " << texture->pixelsWide() << " x "
            << texture->pixelsHigh();
    }
}

TEST_P(SheetsAtDensity, EveryListedFrameIsReadInsideItsTexture) {
    for (std::size_t index = 0; index < kSheets.size(); ++index) {
        SCOPED_TRACE(kSheets[index]);
        const PlistDictionary* sheet = sheets.sheet(index);
        const PlistDictionary* frames = sheet ? dictionaryAt(*sheet, "frames") : nullptr;
        // Frames can be non-null only when sheet is, so this one check covers both pointers used
        // below.
        ASSERT_NE(frames, nullptr);
        const auto& keys = frameKeys(engine::intFromText(metadataText(*sheet, "format")));
        for (const std::string& name : frames->keys()) {
            const PlistDictionary* entry = dictionaryAt(*frames, name);
            EXPECT_TRUE(entry && missingKeys(*entry, keys).empty()) << name << " lacks a key";
            // Runs even when a key is lacking, so both findings for a frame are reported.
            expectReadInside(sheets, index, name);
        }
    }
}

TEST_P(SheetsAtDensity, HoldEveryFrameTheGameNames) {
    const ConfigFiles config;
    ASSERT_TRUE(config.complete()) << joinedLines(config.complaints());
    for (const NamedFrame& frame : namedFrames(config)) {
        // An empty name from an absent key is looked up as well; the frame's where then tells
        // which entry to mend.
        EXPECT_TRUE(sheets.cache().hasSpriteFrame(frame.name))
            << frame.where << ": frame \"" << frame.name << "\" missing";
    }
}

// Both densities show every picture at the same size in points, hd with twice the pixels.
TEST(SheetDensities, CarryTheSameFramesAtTheSameSizeInPoints) {
    const auto sd = pointSizes(kSd);
    const auto hd = pointSizes(kHd);
    for (std::size_t index = 0; index < kSheets.size(); ++index) {
        SCOPED_TRACE(kSheets[index]);
        EXPECT_EQ(namesOf(sd[index]), namesOf(hd[index]));
        for (const auto& [name, size] : sd[index]) {
            const auto atHd = hd[index].find(name);
            // The comparison of names above has already reported this one, and the end iterator
            // must not be dereferenced.
            if (atHd == hd[index].end()) continue;
            // The sizes must be exactly equal; there is no tolerance for rounding.
            EXPECT_TRUE(atHd->second == size)
                << name << " is " << sizeText(size) << " points at sd but "
                << sizeText(atHd->second) << " at hd";
        }
    }
}
