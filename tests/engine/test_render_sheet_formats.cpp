#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "test_files_support.h"
#include "tests/support/EngineReset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

using namespace engine;

namespace {

struct SheetFormats : ::testing::Test {
    void TearDown() override { resetEngine(); }
};

// The fixture sheet beside its picture, with `metadata` lines added to its metadata.
std::string sheetWith(TempDir& folder, const std::string& metadata) {
    std::ifstream in(resourceFixture("sheets/format2.plist"));
    std::stringstream text;
    text << in.rdbuf();
    std::string plist = text.str();
    const std::string key = "<key>textureFileName</key>";
    plist.insert(plist.find(key), metadata);
    std::filesystem::copy_file(resourceFixture("sheets/atlas.png"), folder.file("atlas.png"));
    std::ofstream(folder.file("sheet.plist")) << plist;
    return folder.file("sheet.plist");
}

// A sheet names how its texture is stored; none means in full, and a name the engine does not
// know is said with the file and the key, the texture then kept in full.
TEST_F(SheetFormats, TheSheetsMetadataNamesTheTexturesPixelFormat) {
    const struct {
        const char* metadata;
        PixelFormat stored;
        const char* said;
    } cases[] = {
        {"", PixelFormat::RGBA8888, nullptr},
        {"<key>pixelFormat</key><string>RGBA8888</string>", PixelFormat::RGBA8888, nullptr},
        {"<key>pixelFormat</key><string>RGBA4444</string>", PixelFormat::RGBA4444, nullptr},
        {"<key>pixelFormat</key><string>RGB565</string>", PixelFormat::RGB565, nullptr},
        {"<key>pixelFormat</key><string>PVRTC4</string>", PixelFormat::RGBA8888,
         "metadata.pixelFormat \"PVRTC4\" is none of RGBA8888, RGBA4444, RGB565"},
    };
    for (const auto& c : cases) {
        TempDir folder;
        const std::string sheet = sheetWith(folder, c.metadata);
        LogCapture log;
        SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
        Texture2D* texture = TextureCache::shared().textureForKey(folder.file("atlas.png"));
        ASSERT_NE(texture, nullptr) << c.metadata;
        EXPECT_EQ(texture->pixelFormat(), c.stored) << c.metadata;
        if (c.said) {
            EXPECT_TRUE(log.has({sheet, c.said})) << c.metadata;
        } else {
            EXPECT_TRUE(log.lines.empty()) << c.metadata;
        }
        resetEngine();
    }
}

}  // namespace
