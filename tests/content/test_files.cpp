#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "asset_lookup.h"
#include "config_files.h"
#include "content_names.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "plist_values.h"
#include "tests/support/LogCapture.h"

using engine::FileUtils;
using engine::Texture2D;
using engine::TextureCache;

namespace {
// "<folder><value>" for each key, as the game builds the paths of configured files.
std::vector<std::string> configuredFiles(const engine::PlistDictionary& file,
                                         const std::vector<std::string>& keys,
                                         const std::string& folder) {
    std::vector<std::string> paths;
    for (const std::string& key : keys) paths.push_back(folder + textAt(file, key));
    return paths;
}

std::vector<std::string> scrollingPictures(const ConfigFiles& config) {
    return configuredFiles(config.images(), kPictureKeys, "Images/");
}

std::vector<std::string> sounds(const ConfigFiles& config) {
    return configuredFiles(config.sounds(), kSoundKeys, "Sounds/");
}

// Every file the game opens by name, as it spells the name.
std::vector<std::string> filesTheGameOpens(const ConfigFiles& config) {
    std::vector<std::string> files = kConfigFiles;
    files.insert(files.end(), kSheets.begin(), kSheets.end());
    files.insert(files.end(), kFixedPictures.begin(), kFixedPictures.end());
    for (const auto& configured : {scrollingPictures(config), sounds(config)})
        files.insert(files.end(), configured.begin(), configured.end());
    for (const std::string& font : {kCounterFont, kPopupFont}) {
        for (const Density& density : kDensities)
            files.push_back(font + density.fontSuffix + ".fnt");
    }
    return files;
}

// Mean over the rows of the largest channel step between the first and the last column.
// Neighbouring columns differ a little along slanted edges; a cut shape or a mismatched
// gradient differs a lot.
double meanEndStep(const Texture2D& picture) {
    const auto& rgba = picture.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(picture.pixelsWide()) * 4;
    double sum = 0;
    for (int row = 0; row < picture.pixelsHigh(); ++row) {
        const uint8_t* first = &rgba[row * rowBytes];
        const uint8_t* last = first + rowBytes - 4;
        int step = 0;
        for (int channel = 0; channel < 4; ++channel)
            step = std::max(step, std::abs(first[channel] - last[channel]));
        sum += step;
    }
    return sum / picture.pixelsHigh();
}

class FilesAtDensity : public ::testing::TestWithParam<Density> {
protected:
    void SetUp() override { ASSERT_TRUE(config.complete()) << joinedLines(config.complaints()); }

    AssetLookup lookup{GetParam()};
    ConfigFiles config;
};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Densities, FilesAtDensity, ::testing::ValuesIn(kDensities), densityName);

TEST_P(FilesAtDensity, EveryFileTheGameOpensIsFound) {
    for (const std::string& name : filesTheGameOpens(config))
        EXPECT_FALSE(FileUtils::shared().fullPathForFilename(name).empty()) << name << " not found";
}

TEST_P(FilesAtDensity, PicturesDecodeWithoutComplaint) {
    LogCapture log;
    std::vector<std::string> pictures = scrollingPictures(config);
    pictures.insert(pictures.end(), kFixedPictures.begin(), kFixedPictures.end());
    for (const std::string& name : pictures)
        EXPECT_NE(TextureCache::shared().addImage(name), nullptr) << name;
    EXPECT_TRUE(log.lines.empty()) << joinedLines(log.lines);
}

TEST_P(FilesAtDensity, SoundsAreOggOrWav) {
    for (const std::string& name : sounds(config)) {
        const std::string magic = fileContents(name).substr(0, 4);
        EXPECT_TRUE(magic == "OggS" || magic == "RIFF") << name << " is not OGG or WAV";
    }
}

// 2 pixels per point, 320 points high, wider than the widest screen (720 points) plus the
// main menu's 50-point shift, and with matching ends so that the layer scrolls seamlessly.
TEST_P(FilesAtDensity, ScrollingPicturesCoverTheScreenAndTile) {
    constexpr int kPixelsHigh = 2 * 320, kMinPixelsWide = 2 * (720 + 50);
    constexpr double kSeamTolerance = 6;
    for (const std::string& name : scrollingPictures(config)) {
        const Texture2D* picture = TextureCache::shared().addImage(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->pixelsHigh(), kPixelsHigh) << name;
        EXPECT_GE(picture->pixelsWide(), kMinPixelsWide) << name;
        EXPECT_LE(meanEndStep(*picture), kSeamTolerance)
            << name << " has a seam: its first and last columns differ";
    }
}
