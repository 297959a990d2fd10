/*
 * Runs the checks of the configuration for one screen density and gathers their findings in a
 * report. check() loads the sheets' frame names and then the three property lists; a list that
 * fails to load is null from then on, and the checks that need it are skipped. The inspector made
 * there is passed through the steps and carries the report and the frame names, so a step can look
 * up frames without loading anything. checkAllDensities() repeats this for both densities by
 * pointing the shared file lookup at one folder after the other.
 */
#include "Classes/checker/ConfigChecker.h"

#include <cctype>
#include <string>
#include <vector>

#include "Classes/checker/ConfigInspector.h"
#include "Classes/checker/ConfigRanges.h"
#include "Classes/checker/InterfaceCheck.h"
#include "Classes/checker/ObjectSectionCheck.h"
#include "Classes/checker/RosterCheck.h"
#include "Classes/common/FixedText.h"
#include "Classes/common/MenuStyle.h"
#include "Classes/config/ConfigFile.h"
#include "engine/files/FileUtils.h"

using engine::PlistDictionary;
using engine::PlistValue;
using Type = ConfigInspector::Type;

namespace {

struct SoundKey {
    const char* key;
    std::size_t fieldSize;  // of the text the game keeps its path in; 0 when unbounded
    const char* effect;
};

// The effect is the tail of the error message when the sound is missing or unusable.
const SoundKey kSounds[] = {
    {"GUI_MainMenu-music", 0, "the menus play no music"},
    {"GUI_TapSound-sound", kNameFieldSize, "buttons make no tap sound"},
    {"GUI_GameField-music", 0, "runs play no music"},
    {"GUI_GameOver-sound", 0, "a game over is silent"},
    {"GUI_CoinPickup-sound", kNameFieldSize, "picking up a coin is silent"},
    {"GUI_GunFire-sound", kPathFieldSize, "the gun is silent"},
};

bool equalsIgnoringCase(const std::string& text, const std::string& word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    }
    return true;
}

// What the achievement popup's font must show: the characters of every achievement name,
// in capitals as the popup writes them (spaces need no glyph); "A" when there is no name.
std::string popupCharacters(const ConfigFiles& files) {
    std::string shown;
    const PlistValue* table =
        files.gameInfo ? files.gameInfo->objectForKey("Achievements_android") : nullptr;
    const PlistDictionary* achievements = table ? table->asDictionary() : nullptr;
    // Without an achievements table the loop runs over an empty list, which leads to the "A" at
    // the end.
    for (const std::string& key :
         achievements ? achievements->keys() : std::vector<std::string>()) {
        const PlistValue* entry = achievements->objectForKey(key);
        const PlistValue* name =
            entry->asDictionary() ? entry->asDictionary()->objectForKey("Name") : nullptr;
        // Entries without a text name are passed over here without a report.
        if (!name || name->kind() != PlistValue::Kind::Text) continue;
        for (const char c : name->text()) {
            const char shownAs = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Each capital is kept once: "Coin Run" gives "COINRU".
            if (shownAs != ' ' && shown.find(shownAs) == std::string::npos) shown += shownAs;
        }
    }
    return shown.empty() ? "A" : shown;
}

}  // namespace

ConfigReport ConfigChecker::check(const DensityClass& density) {
    ConfigReport report;
    ConfigInspector inspect(report, density.name);
    // Has to come before the checks below, which look frame names up in what is read here.
    inspect.loadSheets();
    const ConfigFiles files = loadFiles(inspect);
    if (files.gameInfo) checkGameSwitches(inspect, files);
    // These three are given both lists by reference, so neither may be null; a failed load has
    // already been reported by loadFiles().
    if (files.gameInfo && files.imagesInfo) {
        RosterCheck(inspect, *files.gameInfo, *files.imagesInfo).run();
        ObjectSectionCheck(inspect, *files.gameInfo, *files.imagesInfo).run();
        InterfaceCheck(inspect, *files.gameInfo, *files.imagesInfo).run();
    }
    if (files.imagesInfo) checkBackground(inspect, files);
    if (files.soundsInfo) checkSounds(inspect, files);
    // Runs even when no list was loaded, since popupCharacters() and the switch test allow for a
    // null gameInfo.
    checkFixedAssets(inspect, density, files);
    return report;
}

ConfigReport ConfigChecker::checkAllDensities() {
    engine::FileUtils& lookup = engine::FileUtils::shared();
    // A copy, not a reference, so it still holds the caller's paths after the loop has replaced
    // them.
    const std::vector<std::string> searchPaths = lookup.searchPaths();
    ConfigReport report;
    for (const DensityClass* density : {&kHdDensity, &kSdDensity}) {
        // One folder at a time, so a file missing for one density is not found in the other's
        // folder. check() resolves names through this lookup, so the paths must be set first.
        lookup.setSearchPaths({density->searchPath});
        report.merge(check(*density));
    }
    lookup.setSearchPaths(searchPaths);
    return report;
}

ConfigFiles ConfigChecker::loadFiles(ConfigInspector& inspect) {
    // Returns null after reporting the failure; an empty path tells a file that was not found from
    // one that could not be parsed.
    const auto load = [&](const char* name) -> const PlistDictionary* {
        const std::string fullPath = engine::FileUtils::shared().fullPathForFilename(name);
        const PlistDictionary* file =
            fullPath.empty() ? nullptr : PlistDictionary::createWithContentsOfFile(fullPath);
        if (!file) {
            inspect.report().error(
                name, "",
                std::string(fullPath.empty()
                                ? "not found"
                                : "not a property list with a dictionary at its root") +
                    "; the game cannot read it");
        }
        return file;
    };
    // Braced initialisers are evaluated left to right, so load errors are reported in this order.
    return {load(ConfigFile::kGameInfo), load(ConfigFile::kImagesInfo),
            load(ConfigFile::kSoundsInfo)};
}

void ConfigChecker::checkGameSwitches(ConfigInspector& inspect, const ConfigFiles& files) {
    const PlistDictionary& gameInfo = *files.gameInfo;
    inspect.requireKeys(gameInfo,
                        {{"QX_Orientation", Type::Text, "the orientation, so the game is portrait"},
                         {"QX_autoshooting", Type::Flag, "the automatic fire switch"},
                         {"GFB_BackGround_speed", Type::Real, "the back layer's scrolling"},
                         {"GFB_MidGround_speed", Type::Real, "the middle layer's scrolling"}});
    ConfigRanges::check(inspect, gameInfo, ConfigRanges::kGame);
    const PlistValue* orientation = gameInfo.objectForKey("QX_Orientation");
    // "landscape" gets the warning, "Landscape" and "Portrait" do not: the test picks out a
    // spelling that differs in case alone.
    if (orientation && orientation->text() != "Landscape" &&
        equalsIgnoringCase(orientation->text(), "Landscape")) {
        inspect.warning(*orientation, "\"" + orientation->text() +
                                          "\" selects portrait: only \"Landscape\" spelt "
                                          "exactly so selects landscape");
    }
}

void ConfigChecker::checkBackground(ConfigInspector& inspect, const ConfigFiles& files) {
    const PlistDictionary& images = *files.imagesInfo;
    const std::string noBack = "the menus and runs have no background";
    if (const PlistValue* back = inspect.require(images, "QX_BackGround-image", Type::Text, noBack))
        inspect.picture(ConfigFile::imagePath(back->text()), back, noBack);
    const std::string noMiddle = "runs have no middle background layer";
    // Null here means either absent or of the wrong kind, and the second has already been
    // reported.
    const PlistValue* middle = inspect.optional(images, "QX_MidGround-image", Type::Text, noMiddle);
    if (middle) {
        inspect.picture(ConfigFile::imagePath(middle->text()), middle, noMiddle);
    } else if (!images.hasKey("QX_MidGround-image")) {
        // The hasKey() test keeps a present but wrong entry from being called absent as well.
        inspect.report().warning(ConfigInspector::fileOf(images), "QX_MidGround-image",
                                 "absent, so " + noMiddle);
    }
}

void ConfigChecker::checkSounds(ConfigInspector& inspect, const ConfigFiles& files) {
    for (const SoundKey& sound : kSounds) {
        const PlistValue* name =
            inspect.require(*files.soundsInfo, sound.key, Type::Text, sound.effect);
        if (!name) continue;
        inspect.sound(ConfigFile::soundPath(name->text()), name, sound.effect);
        if (sound.fieldSize > 0) {
            // fits() adds the length of what soundPath() puts before the name, so the limit
            // applies to the whole stored path.
            inspect.fits(*name, ConfigFile::soundPath("").size(), sound.fieldSize, sound.effect);
        }
    }
}

void ConfigChecker::checkFixedAssets(ConfigInspector& inspect, const DensityClass& density,
                                     const ConfigFiles& files) {
    // These names are fixed in the code, so there is no list entry to blame: the null source files
    // a problem under the asset's own path.
    inspect.picture("Images/splash.png", nullptr, "the splash screen is empty");
    inspect.picture("Images/tutorial.png", nullptr, "the first run shows no tutorial");
    inspect.font(
        MenuStyle::counterFont(density.hd), "0123456789",
        std::string("the counters and prices on ") + density.name + " screens show no text");
    inspect.font(MenuStyle::popupFont(density.hd), popupCharacters(files),
                 std::string("achievement popups on ") + density.name + " screens show no name");
    inspect.fixedFrame("health_bar.png", "bosses show no health bar");
    const std::string popup = "achievement popups cannot be shown";
    for (const char* frame : {"achievement_ui_base.png", "achievement_ui_button_ok.png",
                              "achievement_ui_button_go.png", "achievement_ui_button_dont.png"}) {
        inspect.fixedFrame(frame, popup);
    }
    // An absent switch counts as off, and then the two button frames may be missing without a
    // report.
    if (files.gameInfo && ConfigInspector::switchedOn(*files.gameInfo, "QX_gamecenter")) {
        const std::string services = "the main menu's game-services buttons cannot be drawn";
        inspect.fixedFrame("android_leaderboard.png", services);
        inspect.fixedFrame("android_achievements.png", services);
    }
}
