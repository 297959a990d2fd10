/*
 * Checks what the game's screens need from the configuration: pictures, places and achievement
 * texts. A table of items says under which condition each picture and each layout entry is used,
 * and the game's own switches and character roster decide which conditions hold, so nothing is
 * demanded for a screen item that is not used. Pictures are checked first, then the layout, then
 * the achievements; each step reports through the shared inspector and goes on after a failure, so
 * one run gathers the problems of all three.
 */
#include "Classes/checker/InterfaceCheck.h"

#include <algorithm>
#include <vector>

#include "Classes/checker/ConfigRanges.h"
#include "Classes/services/Achievements.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;
using Type = ConfigInspector::Type;

namespace {

// When a screen uses a picture or a layout entry.
enum class Needed { Never, Always, WithMoreGames, WithGameServices, WithSeveralCharacters };

// A named item of a screen: its picture key in ImagesInfo.plist (which `optional` items may
// lack: the screen goes on without them) and its entry in GUI_Items (which says whether
// `pulsing` items pulse).
struct NeededItem {
    // Serves twice: as the key in ImagesInfo.plist and as the GUI_Name searched for in the layout.
    const char* name;
    // Begins or continues a message, as in "the back button is missing", so it is a lower-case
    // noun phrase.
    const char* what;
    Needed picture;
    bool optional;
    Needed layout;
    bool pulsing;
};

constexpr bool kRequired = false;
constexpr bool kOptional = true;

// Picture and layout have separate conditions because they can differ: the continue button needs
// its picture in every game, but its GUI_Items entry only when there are several characters. A new
// screen item needs a row here to be checked at all.
const NeededItem kItems[] = {
    {"GUI_StartButton-image", "the main menu's start button", Needed::Always, kRequired,
     Needed::Always, false},
    {"GUI_MoreAppsButton-image", "the main menu's more-games button", Needed::WithMoreGames,
     kRequired, Needed::WithMoreGames, false},
    {"GUI_Logo-image", "the main menu's maker button", Needed::Always, kRequired, Needed::Always,
     false},
    // Its buttons are fixed frames; only their place is configured.
    {"GUI_GameCenterButton-image", "the main menu's leaderboard and achievements buttons",
     Needed::Never, kRequired, Needed::WithGameServices, false},
    {"GUI_GameLogo-image", "the main menu's game logo", Needed::Always, kOptional, Needed::Always,
     true},
    {"GUI_ContinueButton-image", "the continue button", Needed::Always, kRequired,
     Needed::WithSeveralCharacters, false},
    {"GUI_BackButton-image", "the back button", Needed::Always, kRequired,
     Needed::WithSeveralCharacters, false},
    {"GUI_RestartButton-image", "the restart button", Needed::Always, kRequired, Needed::Never,
     false},
    {"GUI_LeftArrowButton-image", "the character selection's left arrow",
     Needed::WithSeveralCharacters, kOptional, Needed::WithSeveralCharacters, false},
    {"GUI_RightArrowButton-image", "the character selection's right arrow",
     Needed::WithSeveralCharacters, kOptional, Needed::WithSeveralCharacters, false},
    {"GUI_UnlockButton-image", "the character selection's unlock button",
     Needed::WithSeveralCharacters, kOptional, Needed::WithSeveralCharacters, false},
    {"GUI_CoinIcon-image", "the coin icon", Needed::Always, kOptional, Needed::Always, true},
    {"GUI_PauseButton-image", "the pause button", Needed::Always, kRequired, Needed::Always, false},
    {"GUI_GameOverLabel-image", "the game-over title", Needed::Always, kRequired, Needed::Never,
     false},
};

// The first entry of that name, as the game's lookup finds it.
const PlistDictionary* layoutEntryNamed(const PlistArray& layout, const std::string& name) {
    // Entries that are not dictionaries or have no text name are stepped over, so a malformed one
    // does not hide a good one after it. The result points into `layout` and is null when no entry
    // matches.
    for (std::size_t i = 0; i < layout.count(); ++i) {
        const PlistDictionary* entry = layout.objectAtIndex(i)->asDictionary();
        const PlistValue* entryName = entry ? entry->objectForKey("GUI_Name") : nullptr;
        if (entryName && entryName->kind() == PlistValue::Kind::Text && entryName->text() == name) {
            return entry;
        }
    }
    return nullptr;
}

// Whether the game's switches and roster make a screen use an item.
bool isNeeded(Needed when, const PlistDictionary& gameInfo) {
    switch (when) {
        case Needed::Never:
            return false;
        case Needed::Always:
            return true;
        case Needed::WithMoreGames:
            return ConfigInspector::switchedOn(gameInfo, "QX_moregames");
        case Needed::WithGameServices:
            return ConfigInspector::switchedOn(gameInfo, "QX_gamecenter");
        case Needed::WithSeveralCharacters: {
            const PlistValue* roster = gameInfo.objectForKey("GFO_Characters");
            // One character is not enough: a roster of 1 gives false, 2 gives true. A roster that
            // is absent or not an array also counts as not several.
            return roster && roster->asArray() && roster->asArray()->count() > 1;
        }
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

}  // namespace

// Keeps references only, so the inspector and both dictionaries must outlive this object.
InterfaceCheck::InterfaceCheck(ConfigInspector& inspector, const PlistDictionary& game,
                               const PlistDictionary& images)
    : inspect(inspector), gameInfo(game), imagesInfo(images) {}

void InterfaceCheck::run() {
    // isNeeded() reads these switches quietly and takes an absent one as off, which skips the
    // items behind it. Requiring the keys here is what makes that absence show in the report.
    inspect.requireKeys(gameInfo, {{"QX_moregames", Type::Flag, "the more-games switch"},
                                   {"QX_gamecenter", Type::Flag, "the game-services switch"}});
    checkPictures();
    checkLayout();
    checkAchievements();
}

void InterfaceCheck::checkPictures() {
    for (const NeededItem& item : kItems) {
        if (!isNeeded(item.picture, gameInfo)) continue;
        const std::string missing = std::string(item.what) + " is missing";
        const PlistValue* name = imagesInfo.objectForKey(item.name);
        // A key that is present is checked alike for optional and required items; being optional
        // softens only its absence, from an error to a warning.
        if (name) {
            inspect.frameName(*name, missing);
        } else if (item.optional) {
            inspect.report().warning(ConfigInspector::fileOf(imagesInfo), item.name,
                                     "absent, so " + missing);
        } else {
            // The key is already known to be absent. The call is made for the error it reports,
            // and its null result is not needed.
            inspect.require(imagesInfo, item.name, Type::Text, missing);
        }
    }
}

// Works in two passes: first each entry is checked on its own and against the names before it,
// then each item the screens use is looked up. The first pass also covers entries that no item
// asks for.
void InterfaceCheck::checkLayout() {
    const PlistArray* layout = inspect.requireArray(
        gameInfo, "GUI_Items", "every button and icon sits at the bottom-left corner");
    // Without the array the single error from requireArray() stands for all items, instead of one
    // warning for each.
    if (!layout) return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layout->count(); ++i) {
        const PlistValue* value =
            inspect.element(*layout, i, Type::Dictionary, "the entry places nothing");
        if (!value) continue;
        const PlistDictionary& entry = *value->asDictionary();
        const PlistValue* name =
            inspect.require(entry, "GUI_Name", Type::Text, "the entry places nothing");
        // Comes before the test for a missing name, so an entry without a name still has its
        // position checked.
        if (const PlistValue* position =
                inspect.require(entry, "GUI_Position", Type::Position, "its item sits at (0, 0)"))
            ConfigRanges::checkPosition(inspect, *position);
        if (!name) continue;
        // A name held by entries 0, 2 and 5 gives warnings on 2 and 5. Entry 0 is the one
        // layoutEntryNamed() returns.
        if (std::find(names.begin(), names.end(), name->text()) != names.end()) {
            inspect.warning(*name,
                            "\"" + name->text() +
                                "\" is named by an earlier entry too; this one is never used");
        }
        names.push_back(name->text());
    }
    for (const NeededItem& item : kItems) {
        if (!isNeeded(item.layout, gameInfo)) continue;
        // An item the screen leaves out for want of its picture needs no place either.
        if (item.optional && !imagesInfo.hasKey(item.name)) continue;
        checkLayoutEntry(item.name, item.what, item.pulsing, *layout);
    }
}

void InterfaceCheck::checkLayoutEntry(const char* name, const char* what, bool pulsing,
                                      const PlistArray& layout) {
    const PlistDictionary* entry = layoutEntryNamed(layout, name);
    if (!entry) {
        // Goes straight to the report because there is no entry to point at; the problem is placed
        // on GUI_Items as a whole.
        inspect.report().warning(ConfigInspector::fileOf(layout), "GUI_Items",
                                 std::string("no entry named \"") + name + "\", so " + what +
                                     " sits at the bottom-left corner (0, 0)");
        return;
    }
    // Only the flag's presence and type are checked. Switching the pulse off is a valid choice and
    // is not reported.
    if (pulsing) {
        inspect.require(*entry, "GUI_AnimateBouncing", Type::Flag,
                        std::string(what) + " never pulses");
    }
}

// Compares the table with the program's identifiers in both directions: an identifier without a
// complete entry is an error, an entry without an identifier is a warning.
void InterfaceCheck::checkAchievements() {
    const std::string unannounced = "the game-over screen cannot announce the achievement";
    const PlistDictionary* table =
        inspect.requireDictionary(gameInfo, "Achievements_android", unannounced + "s");
    if (!table) return;
    std::vector<const char*> identifiers = Achievements::allAchievementsCheck();
    // Added to the list so that both loops below cover it: its entry is required and is also
    // accepted as known.
    identifiers.push_back(Achievements::ACH_ALL_ACHIEVEMENTS);
    for (const char* identifier : identifiers) {
        const PlistDictionary* entry = inspect.requireDictionary(*table, identifier, unannounced);
        if (!entry) continue;
        inspect.require(*entry, "Name", Type::Text, unannounced);
        if (const PlistValue* image = inspect.require(*entry, "Image", Type::Text, unannounced)) {
            inspect.frameName(*image, unannounced);
        }
    }
    for (const std::string& key : table->keys()) {
        // `key` is a std::string, so this compares characters; two plain char pointers would
        // compare addresses.
        const auto known = [&](const char* identifier) { return key == identifier; };
        if (std::none_of(identifiers.begin(), identifiers.end(), known)) {
            inspect.report().warning(ConfigInspector::fileOf(*table),
                                     ConfigInspector::pathOf(*table, key),
                                     "not an identifier the game submits, so it is never shown");
        }
    }
}
