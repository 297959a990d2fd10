/*
 * Runs the configuration checker over copies of the shipped assets and examines the report it
 * returns. The untouched copy must pass. Each row of a table then damages one thing in a fresh
 * copy and names the problem that must appear, and a last test replaces whole groups of values by
 * wrong types. In each case the copy is changed first, the asset root is pointed at it, and the
 * check runs over the screen densities while the copy still exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/checker/ConfigChecker.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "tests/game/test_config_checker_assets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace {

using Severity = ConfigReport::Severity;

class ConfigCheckerTest : public ::testing::Test {
protected:
    // Setting the asset root changes a shared object and stays in force after the call, so a test
    // must come through here for each new copy. The report is returned by value and does not
    // depend on the next check.
    ConfigReport check(const AssetCopy& assets) {
        engine::FileUtils::shared().setAssetRoot(assets.root());
        return ConfigChecker::checkAllDensities();
    }
    // Releases what the checks left in the autorelease pool, so that it does not pile up from test
    // to test.
    void TearDown() override { engine::AutoreleasePool::current().drain(); }
};

// Joins the report into one text for failure messages, so that a failed row shows what was
// reported instead.
std::string listed(const ConfigReport& report) {
    std::string text;
    for (const std::string& line : report.lines()) text += line + "\n";
    return text;
}

TEST_F(ConfigCheckerTest, ShippedContentPassesWithoutErrors) {
    AssetCopy assets;
    const ConfigReport report = check(assets);
    EXPECT_EQ(report.errorCount(), 0) << listed(report);
    EXPECT_EQ(report.exitStatus(), 0);
    // The summary must be the last line and also counts warnings, so shipped content may not cause
    // even a warning.
    EXPECT_EQ(report.lines().back(), "configuration check: 0 errors, 0 warnings");
}

// One way to damage the assets and the problem expected from it. File and key path must match in
// full, while the message needs to contain just the given part.
struct BrokenCase {
    const char* rule;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they may
    // still use constants of this namespace.
    void (*breakIt)(AssetCopy&);
    Severity severity;
    const char* file;
    const char* keyPath;
    const char* says;
};

// One byte over the limit: the game keeps at most 63 bytes of a name.
const std::string kLongName(64, 'w');

// The number passed to setValue or removeKey counts the key's occurrences through the whole file
// from 0, while the key path counts within its section. Occurrence 23 of OB_Trajectory, for
// example, is in GFO_Projectiles[9]. The expected totals rest on the shipped content: 7 more
// obstacles make 17, so there are 10, and 30 more characters make 33, so there are 3. Adding or
// removing entries there means adjusting these rows.
const BrokenCase kBrokenCases[] = {
    {"missing key", [](AssetCopy& a) { a.removeKey("GameInfo.plist", "OB_Health", 0); },
     Severity::Error, "GameInfo.plist", "GFO_Obstacles[0].OB_Health", "missing (a number"},
    {"scalar where a container is wanted",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "GFO_Obstacles", "<string>8</string>"); },
     Severity::Error, "GameInfo.plist", "GFO_Obstacles", "expected an array, found a single"},
    {"container where a number is wanted",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "CH_Price", "<array/>", 1); }, Severity::Error,
     "GameInfo.plist", "GFO_Characters[1].CH_Price", "expected an integer, found an array"},
    {"kind that is not a dictionary",
     [](AssetCopy& a) {
         // The first entry is an empty dictionary, so the one of the wrong type is at index 1.
         // This shows that the index in the key path is that of the faulty entry.
         a.setValue("GameInfo.plist", "GFO_Coins", "<array><dict/><string>5</string></array>");
     },
     Severity::Error, "GameInfo.plist", "GFO_Coins[1]", "expected a dictionary"},
    {"number without digits",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "OB_BaseSpeed", "<string>fast</string>", 2); },
     Severity::Warning, "GameInfo.plist", "GFO_Obstacles[2].OB_BaseSpeed", "reads it as 0"},
    {"position that is not one",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "GUI_Position", "<string>{0.5}</string>"); },
     Severity::Error, "GameInfo.plist", "GUI_Items[0].GUI_Position", "not a position"},
    {"unknown frame in an animation",
     [](AssetCopy& a) {
         // The third idle frame of the second character, hence the indexes [1][2].
         a.replaceText("ImagesInfo.plist", "puffin_idle_03.png", "puffin_idle_99.png");
     },
     Severity::Error, "ImagesInfo.plist", "GFO_Characters-image[1][2]",
     "no sprite frame \"puffin_idle_99.png\" in the hd sprite sheets"},
    {"unknown frame named by GameInfo",
     [](AssetCopy& a) { a.replaceText("GameInfo.plist", "ach_kills_50.png", "ach_kills.png"); },
     Severity::Error, "GameInfo.plist", "Achievements_android.BRNFL-ACH-KILL0050.Image",
     "no sprite frame \"ach_kills.png\" in the sd sprite sheets"},
    {"missing picture file",
     [](AssetCopy& a) {
         // The plist holds a bare file name, but the report must give the full path, with the
         // Images folder in front.
         a.setValue("ImagesInfo.plist", "QX_BackGround-image", "<string>sunset.png</string>");
     },
     Severity::Error, "ImagesInfo.plist", "QX_BackGround-image",
     "\"Images/sunset.png\" is not among the assets"},
    {"missing sound file",
     [](AssetCopy& a) {
         // Sounds are reported the same way, with the Sounds folder in front.
         a.setValue("SoundsInfo.plist", "GUI_GunFire-sound", "<string>bang.ogg</string>");
     },
     Severity::Error, "SoundsInfo.plist", "GUI_GunFire-sound", "\"Sounds/bang.ogg\" is not"},
    {"missing font", [](AssetCopy& a) { a.removeFile("Font/font_audiomat.fnt"); }, Severity::Error,
     "Font/font_audiomat.fnt", "", "on sd screens show no text"},
    {"missing sheet", [](AssetCopy& a) { a.removeFile("Images/hd/animation3.plist"); },
     Severity::Error, "hd sprite sheets", "animation3.plist", "not found"},
    {"missing sheet texture", [](AssetCopy& a) { a.removeFile("Images/sd/animation2.png"); },
     Severity::Error, "sd sprite sheets", "animation2.plist", "texture file is missing"},
    {"missing configuration file", [](AssetCopy& a) { a.removeFile("SoundsInfo.plist"); },
     Severity::Error, "SoundsInfo.plist", "", "not found"},
    {"unreadable configuration file",
     [](AssetCopy& a) { a.write("ImagesInfo.plist", "<plist><dict><key>"); }, Severity::Error,
     "ImagesInfo.plist", "", "not a property list"},
    {"boss kinds other than four",
     [](AssetCopy& a) { a.removeElement("GameInfo.plist", "GFO_Bosses", 3); }, Severity::Error,
     "GameInfo.plist", "GFO_Bosses", "3 boss kinds where exactly 4"},
    {"fewer than ten projectile kinds",
     [](AssetCopy& a) { a.removeElement("GameInfo.plist", "GFO_Projectiles", 9); }, Severity::Error,
     "GameInfo.plist", "GFO_Projectiles", "9 projectile kinds"},
    {"more than sixteen kinds",
     [](AssetCopy& a) { a.repeatElement("GameInfo.plist", "GFO_Obstacles", 0, 7); },
     Severity::Error, "GameInfo.plist", "GFO_Obstacles", "17 kinds, but the game holds 16"},
    {"more than 32 frames",
     [](AssetCopy& a) {
         const std::string frame = "<string>coin_doubloon_01.png</string>";
         std::string frames;
         // One frame becomes 22, which adds 21 to the 12 of the shipped animation: 33, one more
         // than the limit of 32.
         for (int i = 0; i < 22; ++i) frames += frame;
         a.replaceText("ImagesInfo.plist", frame, frames);
     },
     Severity::Error, "ImagesInfo.plist", "GFO_Coins-image[0]", "33 frames"},
    {"name of 64 bytes",
     [](AssetCopy& a) {
         // With no number given, the first occurrence of the key is changed, which belongs to the
         // first boss.
         a.setValue("GameInfo.plist", "OB_TextImageName", "<string>" + kLongName + "</string>");
     },
     Severity::Error, "GameInfo.plist", "GFO_Bosses[0].OB_TextImageName",
     "64 bytes where the game keeps at most 63"},
    {"sound path too long for its field",
     [](AssetCopy& a) {
         // The limit applies to the whole path: 7 bytes for the folder and slash plus 57 for the
         // name make 64, although the name alone would fit.
         a.setValue("SoundsInfo.plist", "GUI_CoinPickup-sound",
                    "<string>" + kLongName.substr(0, 57) + "</string>");
     },
     Severity::Error, "SoundsInfo.plist", "GUI_CoinPickup-sound", "64 bytes where"},
    {"roster over 32",
     [](AssetCopy& a) { a.repeatElement("GameInfo.plist", "GFO_Characters", 0, 30); },
     Severity::Error, "GameInfo.plist", "GFO_Characters",
     "33 characters, but the saved progress keeps 32"},
    {"obstacle with a kind that needs a start point",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "OB_Trajectory", "<string>8</string>", 3); },
     Severity::Error, "GameInfo.plist", "GFO_Obstacles[3].OB_Trajectory",
     "trajectory kind 8 starts from a point"},
    {"obstacle grabber",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "OB_Trajectory", "<string>19</string>", 0); },
     Severity::Error, "GameInfo.plist", "GFO_Obstacles[0].OB_Trajectory", "kind 19 starts"},
    {"trajectory kind that does not exist",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "OB_Trajectory", "<string>21</string>", 23); },
     Severity::Error, "GameInfo.plist", "GFO_Projectiles[9].OB_Trajectory",
     "kind 21 does not exist"},
    {"boss kind 0",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "OB_BossType", "<string>0</string>", 2); },
     Severity::Error, "GameInfo.plist", "GFO_Bosses[2].OB_BossType", "stops when this boss"},
    {"named item without a layout entry",
     [](AssetCopy& a) { a.removeElement("GameInfo.plist", "GUI_Items", 11); }, Severity::Warning,
     "GameInfo.plist", "GUI_Items", "no entry named \"GUI_PauseButton-image\""},
    {"pulsing item without GUI_AnimateBouncing",
     [](AssetCopy& a) { a.removeKey("GameInfo.plist", "GUI_AnimateBouncing", 10); },
     Severity::Error, "GameInfo.plist", "GUI_Items[10].GUI_AnimateBouncing", "never pulses"},
    {"achievement missing from the table",
     [](AssetCopy& a) { a.removeKey("GameInfo.plist", "BRNFL-ACH-KILL0050"); }, Severity::Error,
     "GameInfo.plist", "Achievements_android.BRNFL-ACH-KILL0050", "cannot announce"},
    {"no coin section", [](AssetCopy& a) { a.removeKey("GameInfo.plist", "GFO_Coins"); },
     Severity::Warning, "GameInfo.plist", "GFO_Coins", "no coins appear"},
    {"no middle background",
     [](AssetCopy& a) { a.removeKey("ImagesInfo.plist", "QX_MidGround-image"); }, Severity::Warning,
     "ImagesInfo.plist", "QX_MidGround-image", "no middle background"},
    {"UI item without a picture",
     [](AssetCopy& a) { a.removeKey("ImagesInfo.plist", "GUI_CoinIcon-image"); }, Severity::Warning,
     "ImagesInfo.plist", "GUI_CoinIcon-image", "the coin icon is missing"},
    {"integer written with a leading zero",
     [](AssetCopy& a) { a.setValue("GameInfo.plist", "CH_Price", "<integer>0150</integer>", 1); },
     Severity::Warning, "GameInfo.plist", "GFO_Characters[1].CH_Price",
     "not plain decimal: the game reads it as 150"},
    {"sheet texture cut short",
     [](AssetCopy& a) {
         // The first 5000 bytes keep the PNG signature, so the damage shows up when the picture is
         // decoded and not by a look at its start.
         a.write("Images/hd/animation2.png", a.read("Images/hd/animation2.png").substr(0, 5000));
     },
     Severity::Error, "hd sprite sheets", "animation2.plist",
     "texture \"animation2.png\" is not a PNG picture the game can decode"},
    {"sheet texture that is no picture",
     [](AssetCopy& a) { a.write("Images/sd/animation3.png", "GIF89a"); }, Severity::Error,
     "sd sprite sheets", "animation3.plist", "is not a PNG picture the game can decode"},
    {"frame one pixel outside its texture",
     [](AssetCopy& a) {
         // The region would end at 1025 + 92 = 1117 in a texture 1116 wide, one pixel too far.
         a.replaceText("Images/hd/animation1.plist", "{{2,774},{92,108}}", "{{1025,774},{92,108}}");
     },
     Severity::Error, "Images/hd/animation1.plist", "frames.ach_all_achievements.png.frame",
     "region {{1025,774},{92,108}} lies outside the 1116 x 1068 texture; the game refuses"},
    {"damaged splash",
     [](AssetCopy& a) { a.write("Images/splash.png", a.read("Images/splash.png").substr(0, 900)); },
     Severity::Error, "Images/splash.png", "", "not a PNG picture the game can decode"},
    {"background that is no picture",
     [](AssetCopy& a) { a.write("Images/background_back.png", "<svg/>"); }, Severity::Error,
     "ImagesInfo.plist", "QX_BackGround-image",
     "\"Images/background_back.png\" is not a PNG picture the game can decode"},
    {"font page that is no picture",
     [](AssetCopy& a) { a.write("Font/font_audiomat.png", "not a picture"); }, Severity::Error,
     "Font/font_audiomat.fnt", "", "the picture of page 0 (holding \"0\") cannot be loaded"},
    {"font file of garbage",
     [](AssetCopy& a) { a.write("Font/font_berlin_sans_fb_demi-hd.fnt", "\x01\x02 char id"); },
     Severity::Error, "Font/font_berlin_sans_fb_demi-hd.fnt", "", "no glyph for \"S\""},
    {"sound that is no sound", [](AssetCopy& a) { a.write("Sounds/tap.ogg", "ID4 not a sound"); },
     Severity::Error, "SoundsInfo.plist", "GUI_TapSound-sound",
     "\"Sounds/tap.ogg\" is not a sound file"},
    {"Ogg file of another codec",
     [](AssetCopy& a) { a.replaceText("Sounds/coin.ogg", "\x01vorbis", "\x01theora"); },
     Severity::Error, "SoundsInfo.plist", "GUI_CoinPickup-sound", "no Vorbis or Opus stream"},
    {"orientation in the wrong case",
     [](AssetCopy& a) {
         // The value is compared with its case, so this spelling does not select landscape. The
         // game still runs, which makes it a warning.
         a.setValue("GameInfo.plist", "QX_Orientation", "<string>landscape</string>");
     },
     Severity::Warning, "GameInfo.plist", "QX_Orientation", "selects portrait"},
};

TEST_F(ConfigCheckerTest, EachBrokenRuleIsReportedWithFileKeyAndEffect) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.rule);
        // A fresh copy for each row keeps the damage of one row out of the next.
        AssetCopy assets;
        c.breakIt(assets);
        // Must be in place before the check, because the reader logs while it loads.
        LogCapture quiet;  // the reader's own lines about a damaged file
        const ConfigReport report = check(assets);
        // One change may cause several problems, so the expected one has to be among them and need
        // not be alone.
        const bool found = std::any_of(report.problems().begin(), report.problems().end(),
                                       [&](const ConfigReport::Problem& p) {
                                           // All four parts must fit the same problem; a match
                                           // spread over two problems does not count.
                                           return p.severity == c.severity && p.file == c.file &&
                                                  p.keyPath == c.keyPath &&
                                                  p.what.find(c.says) != std::string::npos;
                                       });
        EXPECT_TRUE(found) << listed(report);
        // Errors give exit status 1 and warnings alone give 0. A warning row therefore also proves
        // that its change causes no error.
        EXPECT_EQ(report.exitStatus(), c.severity == Severity::Error ? 1 : 0) << listed(report);
    }
}

// Every value of a kind swapped for another: the checker reports and never stops.
std::string everyScalarReplaced(std::string xml, const std::string& by) {
    // Matches the bare opening tags, so containers, keys and booleans stay as they are and the
    // file keeps its structure.
    for (const char* tag : {"string", "integer", "real"}) {
        const std::string open = std::string("<") + tag + ">";
        const std::string close = std::string("</") + tag + ">";
        // The search goes on from the start of the inserted text. It moves forward because the
        // replacements contain none of the three tags; one that did would be found again without
        // end.
        for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at)) {
            const std::size_t end = xml.find(close, at);
            // The length covers both tags: for <string>8</string> at 0 the closing tag starts at 9
            // and is 9 long, so 18 characters are replaced.
            xml.replace(at, end + close.size() - at, by);
        }
    }
    return xml;
}

TEST_F(ConfigCheckerTest, ValuesOfEveryWrongKindAreReportedNotFatal) {
    // The three configuration files and one sprite sheet of each density, so both kinds of reader
    // meet wrong types.
    const char* files[] = {"GameInfo.plist", "ImagesInfo.plist", "SoundsInfo.plist",
                           "Images/sd/animation1.plist", "Images/hd/animation4.plist"};
    // An empty dictionary, an empty array, an array that does hold an element, and a boolean: each
    // leads a reader that expects a scalar down a different path.
    for (const char* replacement : {"<dict/>", "<array/>", "<array><dict/></array>", "<true/>"}) {
        SCOPED_TRACE(replacement);
        AssetCopy assets;
        for (const char* file : files) {
            assets.write(file,
                         everyScalarReplaced(fileText(assets.root() + "/" + file), replacement));
        }
        LogCapture quiet;
        const ConfigReport report = check(assets);
        // The exact number is left open, since it depends on the content; what counts is that the
        // check returns and reports errors.
        EXPECT_GT(report.errorCount(), 0);
        EXPECT_EQ(report.exitStatus(), 1);
    }
    // These files are valid property lists without a single key, so this is about absent sections,
    // not unreadable files.
    AssetCopy empty;
    for (const char* file : files) empty.write(file, "<plist version=\"1.0\"><dict/></plist>");
    const ConfigReport report = check(empty);
    EXPECT_EQ(report.exitStatus(), 1);
    const bool namesBosses = std::any_of(
        report.problems().begin(), report.problems().end(), [](const ConfigReport::Problem& p) {
            // A result of 0 means that the message begins with the word, which sets an absent
            // section apart from one of the wrong type.
            return p.keyPath == "GFO_Bosses" && p.what.find("missing") == 0;
        });
    EXPECT_TRUE(namesBosses) << listed(report);
}
}  // namespace
