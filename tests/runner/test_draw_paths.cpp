/*
 * Draws the flight paths of obstacle kinds into one picture and checks that the line is where the
 * flight code puts the obstacle. The test writes assets with two known kinds, lets drawPaths fill
 * the panels, then flies both kinds again with flyPath. The second flight's points must equal the
 * panel's, and each one, mapped through toPicture, must land on a pixel of the main path's colour
 * unless another mark may cover it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "hosts/desktop/PathPicture.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using brinefall::FlownPath;
using brinefall::PathPanel;
using brinefall::PathsPicture;

// Builds one entry of the obstacle list. The speed is passed as text, so a value such as 2.6 lands
// in the file exactly as written.
std::string obstacle(int trajectory, const char* baseSpeed) {
    return std::string("<dict><key>OB_Trajectory</key><string>") + std::to_string(trajectory) +
           "</string><key>OB_DestroyCharacter</key><string>1</string>"
           "<key>OB_BaseSpeed</key><string>" +
           baseSpeed +
           "</string><key>OB_ComingRatio</key><string>1</string>"
           "<key>OB_RandomizeRotation</key><string>0</string>"
           "<key>OB_AnimateRotation</key><string>0</string>"
           "<key>OB_Animated</key><string>1</string>"
           "<key>OB_RandomizeScale</key><string>0</string>"
           "<key>OB_Health</key><string>1</string></dict>";
}

// The shipped content with two obstacle kinds: straight in from the right, and a dip from
// the top (the pictures are the first two of the shipped lists).
void writeTwoKindAssets(const std::string& folder) {
    fs::copy(BRINEFALL_ASSETS, folder, fs::copy_options::recursive);
    const std::string path = folder + "/GameInfo.plist";
    std::string text = fileText(path);
    const std::size_t section = text.find("<key>GFO_Obstacles</key>");
    ASSERT_NE(section, std::string::npos);
    const std::size_t open = text.find("<array>", section);
    const std::size_t close = text.find("</array>", open);
    // The 8 is the length of "</array>": the old list is replaced together with both its tags, as
    // the new text brings its own.
    text.replace(open, close + 8 - open,
                 "<array>" + obstacle(1, "2") + obstacle(17, "2.6") + "</array>");
    std::ofstream(path) << text;
}

// Compares red, green and blue separately; each may differ by up to `tolerance`, and alpha is
// ignored. The pixel bytes widen to int before the subtraction, so a darker pixel gives a negative
// difference instead of wrapping round.
bool closeTo(const std::uint8_t* pixel, engine::Color4B colour, int tolerance) {
    return std::abs(pixel[0] - colour.r) <= tolerance &&
           std::abs(pixel[1] - colour.g) <= tolerance && std::abs(pixel[2] - colour.b) <= tolerance;
}

// Places count upwards from the bottom edge. In a picture 720 rows high, y = 0 is row 719 and y =
// 719.5 is row 0. The place has to lie inside the picture, as nothing is clamped here.
const std::uint8_t* pixelAt(const engine::FramePixels& pixels, engine::Vec2 place) {
    const int x = static_cast<int>(place.x);
    const int row = pixels.height - 1 - static_cast<int>(place.y);  // rows run top-down
    return pixels.at(x, row);
}

// Away from the picture at the start and from the ticks of both flights, which cover the line.
bool plainLine(const PathPanel& panel, engine::Vec2 place) {
    if (place.distance(panel.toPicture(panel.main.points.front())) < 40) return false;
    // A tick sits at every 60th point. Counting starts at 60 because the wider distance check
    // above already covers the main path's first point. The second flight's ticks count too, since
    // they may lie across the main line.
    for (const FlownPath* path : {&panel.main, &panel.afterBoss})
        for (std::size_t tick = 60; tick < path->points.size(); tick += 60)
            if (place.distance(panel.toPicture(path->points[tick])) < 8) return false;
    return true;
}

TEST(DrawPaths, EachPathIsDrawnWhereTheTrajectoryCodeFliesIt) {
    TempDir temp;
    const std::string assets = temp.file("assets");
    writeTwoKindAssets(assets);
    engine::FileUtils::shared().setAssetRoot(assets);
    PathsPicture picture;
    std::string error;
    ASSERT_TRUE(brinefall::drawPaths({assets, 1280, 720}, picture, error)) << error;

    // Both configured kinds, then the twenty landscape and seven portrait kinds.
    ASSERT_EQ(picture.panels.size(), 2u + 20u + 7u);
    // rfind with position 0 can match at the very start only, which makes this a prefix check.
    EXPECT_EQ(picture.panels[0].title.rfind("0  ", 0), 0u) << picture.panels[0].title;
    EXPECT_NE(picture.panels[1].title.find("kind 17"), std::string::npos);
    // Fifty seconds of spawning raise the pace by 0.04 a second, and a boss halves it.
    EXPECT_NEAR(picture.afterBossFactor, 1.5f, 0.01f);

    for (std::size_t k = 0; k < 2; ++k) {
        const PathPanel& panel = picture.panels[k];
        SCOPED_TRACE(panel.title);
        // A fresh flight from the panel's own prefab and start. It may last longer than the drawn
        // one but not end sooner, so every drawn point has a partner to compare with.
        const FlownPath again = brinefall::flyPath(panel.prefab, panel.start, 1e6f, 30);
        ASSERT_GT(panel.main.points.size(), 60u);
        ASSERT_GE(again.points.size(), panel.main.points.size());
        int checked = 0;
        for (std::size_t frame = 0; frame < panel.main.points.size(); ++frame) {
            // Compared without a tolerance: the same code with the same start has to give
            // identical points.
            ASSERT_EQ(panel.main.points[frame], again.points[frame]) << "frame " << frame;
            const engine::Vec2 place = panel.toPicture(again.points[frame]);
            // Points under the start picture or near a tick are skipped, as their pixels may show
            // another colour.
            if (!plainLine(panel, place)) continue;
            const std::uint8_t* pixel = pixelAt(picture.pixels, place);
            EXPECT_TRUE(closeTo(pixel, PathsPicture::kMainPath, 40))
                << "frame " << frame << " at " << place.x << ", " << place.y << ": "
                << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
            ++checked;
        }
        // Without this the test would pass even if plainLine had skipped every point.
        EXPECT_GT(checked, 5);
    }
}

}  // namespace
