/*
 * Checks the configuration of the menus and reports faults through the ConfigInspector instead of
 * returning a result. run() asks for the two feature switches first, then goes through picture
 * names, layout entries and the achievement table. One table of needed items drives both the
 * picture and the layout pass, so a single row decides what is demanded of an item. The switches
 * and the size of the character roster decide which demands apply.
 */
#include "Classes/InterfaceCheck.h"

#include <algorithm>
#include <vector>

#include "Classes/Achievements.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;
using Type = ConfigInspector::Type;

namespace {

enum class Needed { Always, WithMoreGames, WithGameServices, WithSeveralCharacters };

// A named picture of a screen. `optional` ones the screen goes on without; `pulsing` ones are
// UI items whose layout entry says whether they pulse; `placed` ones take their position from
// GUI_Items.
struct NeededItem {
    Needed when;
    const char* name;
    // Becomes part of the report text, as in "the back button" followed by " is missing", so it
    // has to read as the subject of a sentence.
    const char* what;
    bool optional;
    bool pulsing;
    bool placed;
};

// A row that is not placed, such as the restart button, takes part in the picture pass alone.
const NeededItem kItems[] = {
    {Needed::Always, "GUI_StartButton-image", "the main menu's start button", false, false, true},
    {Needed::WithMoreGames, "GUI_MoreAppsButton-image", "the main menu's more-games button", false,
     false, true},
    {Needed::Always, "GUI_Logo-image", "the main menu's maker button", false, false, true},
    {Needed::WithGameServices, "GUI_GameCenterButton-image",
     "the main menu's leaderboard and achievements buttons", false, false, true},
    {Needed::Always, "GUI_GameLogo-image", "the main menu's game logo", true, true, true},
    {Needed::Always, "GUI_ContinueButton-image", "the continue button", false, false, true},
    {Needed::Always, "GUI_BackButton-image", "the back button", false, false, true},
    {Needed::Always, "GUI_RestartButton-image", "the restart button", false, false, false},
    {Needed::WithSeveralCharacters, "GUI_LeftArrowButton-image",
     "the character selection's left arrow", true, false, true},
    {Needed::WithSeveralCharacters, "GUI_RightArrowButton-image",
     "the character selection's right arrow", true, false, true},
    {Needed::Always, "GUI_UnlockButton-image", "the character selection's unlock button", true,
     false, true},
    {Needed::Always, "GUI_CoinIcon-image", "the coin icon", true, true, true},
    {Needed::Always, "GUI_PauseButton-image", "the pause button", false, false, true},
    {Needed::Always, "GUI_GameOverLabel-image", "the game-over title", false, false, false},
};

// The first entry of that name, as the game's lookup finds it.
const PlistDictionary* layoutEntryNamed(const PlistArray& layout, const std::string& name) {
    for (std::size_t i = 0; i < layout.count(); ++i) {
        const PlistDictionary* entry = layout.objectAtIndex(i)->asDictionary();
        const PlistValue* entryName = entry ? entry->objectForKey("GUI_Name") : nullptr;
        // An entry without a text name is passed over, so it cannot hide a usable one further on.
        if (entryName && entryName->kind() == PlistValue::Kind::Text && entryName->text() == name) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

InterfaceCheck::InterfaceCheck(ConfigInspector& inspector, const PlistDictionary& game,
                               const PlistDictionary& images)
    : inspect(inspector), gameInfo(game), imagesInfo(images) {}

void InterfaceCheck::run() {
    inspect.requireKeys(gameInfo, {{"QX_moregames", Type::Flag, "the more-games switch"},
                                   {"QX_gamecenter", Type::Flag, "the game-services switch"}});
    checkPictures();
    checkLayout();
    checkAchievements();
}

// A missing or non-text value counts as off, so the items behind that switch are not demanded.
// run() has by then passed the same key to requireKeys().
bool InterfaceCheck::switchedOn(const char* key) const {
    const PlistValue* value = gameInfo.objectForKey(key);
    return value && value->kind() == PlistValue::Kind::Text && value->boolValue();
}

// Arrows are of use only when there is something to page through: one character gives false, two
// give true. A missing roster, or one that is not an array, gives false as well.
bool InterfaceCheck::browsable() const {
    const PlistValue* roster = gameInfo.objectForKey("GFO_Characters");
    return roster && roster->asArray() && roster->asArray()->count() > 1;
}

void InterfaceCheck::checkPictures() {
    for (const NeededItem& item : kItems) {
        if (item.when == Needed::WithMoreGames && !switchedOn("QX_moregames")) continue;
        if (item.when == Needed::WithGameServices) continue;  // fixed frames, not configured
        const std::string missing = std::string(item.what) + " is missing";
        const PlistValue* name = imagesInfo.objectForKey(item.name);
        if (!name && item.optional) {
            // With fewer than two characters a missing arrow picture passes in silence; the other
            // optional pictures are always warned about.
            if (item.when != Needed::WithSeveralCharacters || browsable()) {
                inspect.report().warning(ConfigInspector::fileOf(imagesInfo), item.name,
                                         "absent, so " + missing);
            }
            continue;
        }
        if (!name) {
            // The name is already known to be absent here, so require() is called for its report
            // and its result is not needed.
            inspect.require(imagesInfo, item.name, Type::Text, missing);
            continue;
        }
        // A name that is present is checked even for an optional item, because leaving a picture
        // out is allowed but naming a wrong one is not.
        inspect.frameName(*name, missing);
    }
}

// Works in two passes. The first checks the entries as they are written; the second starts from
// the needed items and looks for their entries, which finds omissions the first cannot see.
void InterfaceCheck::checkLayout() {
    const PlistArray* layout = inspect.requireArray(
        gameInfo, "GUI_Items", "every button and icon sits at the bottom-left corner");
    if (!layout) return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < layout->count(); ++i) {
        const PlistValue* value =
            inspect.element(*layout, i, Type::Dictionary, "the entry places nothing");
        // An unusable entry is skipped, not fatal, so one run can report faults in several
        // entries.
        if (!value) continue;
        const PlistDictionary& entry = *value->asDictionary();
        const PlistValue* name =
            inspect.require(entry, "GUI_Name", Type::Text, "the entry places nothing");
        // The position is asked for before the name is tested, so an entry without a name still
        // has its position checked.
        inspect.require(entry, "GUI_Position", Type::Position, "its item sits at (0, 0)");
        if (!name) continue;
        // layoutEntryNamed() takes the first match, so the later entry is the one to warn about:
        // for names A, B, A the warning falls on the third.
        if (std::find(names.begin(), names.end(), name->text()) != names.end()) {
            inspect.warning(*name,
                            "\"" + name->text() +
                                "\" is named by an earlier entry too; this one is never used");
        }
        names.push_back(name->text());
    }
    for (const NeededItem& needed : kItems) {
        if (!needed.placed) continue;
        if (needed.when == Needed::WithMoreGames && !switchedOn("QX_moregames")) continue;
        // The picture pass skips these buttons whatever the switch says, but their places are
        // configured, so here the switch counts.
        if (needed.when == Needed::WithGameServices && !switchedOn("QX_gamecenter")) continue;
        if (needed.when == Needed::WithSeveralCharacters && !browsable()) continue;
        // An item the screen leaves out for want of its picture needs no place either.
        if (needed.optional && !imagesInfo.hasKey(needed.name)) continue;
        checkLayoutEntry(needed.name, needed.what, needed.pulsing, *layout);
    }
}

void InterfaceCheck::checkLayoutEntry(const char* name, const char* what, bool pulsing,
                                      const PlistArray& layout) {
    const PlistDictionary* entry = layoutEntryNamed(layout, name);
    if (!entry) {
        // There is no entry to point at, so the warning is filed under the whole GUI_Items array.
        inspect.report().warning(ConfigInspector::fileOf(layout), "GUI_Items",
                                 std::string("no entry named \"") + name + "\", so " + what +
                                     " sits at the bottom-left corner (0, 0)");
        return;
    }
    if (pulsing) {
        inspect.require(*entry, "GUI_AnimateBouncing", Type::Flag,
                        std::string(what) + " never pulses");
    }
}

// Compares both ways: each identifier the game knows needs an entry with a name and an image, and
// each entry in the table must belong to a known identifier.
void InterfaceCheck::checkAchievements() {
    // Ends in "achievement" so that adding an "s" gives the plural wording used when the whole
    // table is at fault.
    const std::string unannounced = "the game-over screen cannot announce the achievement";
    const PlistDictionary* table =
        inspect.requireDictionary(gameInfo, "Achievements_android", unannounced + "s");
    if (!table) return;
    std::vector<const char*> identifiers = Achievements::allAchievementsCheck();
    // Added to the list so that its entry is demanded below and is not reported as unknown by the
    // last loop.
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
        // The key is a std::string, so this compares the text and not the addresses of the
        // identifiers.
        const auto known = [&](const char* identifier) { return key == identifier; };
        if (std::none_of(identifiers.begin(), identifiers.end(), known)) {
            inspect.report().warning(ConfigInspector::fileOf(*table),
                                     ConfigInspector::pathOf(*table, key),
                                     "not an identifier the game submits, so it is never shown");
        }
    }
}
