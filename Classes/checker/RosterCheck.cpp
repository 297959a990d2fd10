/*
 * Checks the character roster of GameInfo.plist and the matching picture lists of
 * ImagesInfo.plist. run() passes each dictionary entry to checkCharacter() and then hands the
 * roster's length to checkPictures(). The two files are joined by position alone: picture i
 * belongs to character i. Nothing is returned; the findings go to the inspector the caller
 * supplied.
 */
#include "Classes/checker/RosterCheck.h"

#include <string>
#include <vector>

#include "Classes/checker/ConfigRanges.h"
#include "Classes/common/FixedText.h"
#include "Classes/services/QXSettingsController.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;
using Type = ConfigInspector::Type;

namespace {
// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. The third field of a rule is a phrase for what the character loses without the key.
const std::vector<ConfigInspector::KeyRule>& characterKeys() {
    static const std::vector<ConfigInspector::KeyRule> keys = {
        {"CH_MainCharacter-AnimBouncing", Type::Flag, "its idle bounce"},
        {"CH_MainCharacter-AnimRotating", Type::Flag, "its tilt while steering"},
        {"CH_MainCharacter-XSpeed", Type::Real,
         "its sideways steering, so it cannot move sideways"},
        {"CH_MainCharacter-YSpeed", Type::Real, "its up and down steering, so it cannot climb"},
        {"CH_ShowDescription", Type::Flag, "a value the character selection reads"},
        {"CH_Price", Type::Integer, "its price, so it can never be bought"},
    };
    return keys;
}
}  // namespace

// Only references are kept, so the inspector and both dictionaries must outlive this object.
RosterCheck::RosterCheck(ConfigInspector& inspector, const PlistDictionary& game,
                         const PlistDictionary& images)
    : inspect(inspector), gameInfo(game), imagesInfo(images) {}

void RosterCheck::run() {
    const PlistArray* roster =
        inspect.requireArray(gameInfo, "GFO_Characters", "there is no character to play");
    // Without a roster there is no count to hold the picture lists against, so they are skipped as
    // well.
    if (!roster) return;
    if (roster->count() == 0) inspect.error(*roster, "no characters; there is nothing to play");
    // A roster of exactly kMaxCharacters passes. A longer one is reported once, and its extra
    // entries are still checked below.
    if (roster->count() > static_cast<std::size_t>(QXSettingsController::kMaxCharacters)) {
        inspect.error(*roster, std::to_string(roster->count()) +
                                   " characters, but the saved progress keeps " +
                                   std::to_string(QXSettingsController::kMaxCharacters) +
                                   "; the characters past it can never stay unlocked");
    }
    for (std::size_t i = 0; i < roster->count(); ++i) {
        const PlistValue* character =
            inspect.element(*roster, i, Type::Dictionary, "the character cannot be shown");
        if (character) checkCharacter(*character->asDictionary());
    }
    // The full count is passed even if some entries were rejected, which keeps the positions
    // aligned: with three characters and a broken second one, pictures 0, 1 and 2 are all looked
    // at.
    checkPictures(roster->count());
}

void RosterCheck::checkCharacter(const PlistDictionary& character) {
    inspect.requireKeys(character, characterKeys());
    ConfigRanges::check(inspect, character, ConfigRanges::kCharacter);
    const std::string noPicture = "the character selection shows no description";
    const PlistValue* description =
        inspect.require(character, "CH_MainCharacter-DescSpriteName", Type::Text, noPicture);
    if (!description) return;
    inspect.frameName(*description, noPicture);
    // copyFixedText() keeps at most 127 bytes in a field of this size, so a longer name would be
    // cut and no longer match its frame.
    inspect.fits(*description, 0, kPathFieldSize, noPicture);
}

void RosterCheck::checkPictures(std::size_t count) {
    struct PictureList {
        const char* key;
        // True when each element is itself a list of frame names, false when it is a single name.
        bool animation;
        const char* effect;
    };
    const PictureList lists[] = {
        {"GFO_Characters-image", true, "the character is drawn without a picture"},
        {"GFO_Character_Bullets-image", false, "the character's bullets cannot be drawn"},
        {"GFO_Character_Fires-image", false, "the character's muzzle fire cannot be drawn"},
    };
    for (const PictureList& list : lists) {
        const PlistArray* pictures = inspect.requireArray(imagesInfo, list.key, list.effect);
        // The bound is the roster's count, not the list's: four characters with three pictures
        // make index 3 be asked for, while surplus pictures go unnoticed. A null list skips the
        // loop, and the next list is still checked.
        for (std::size_t i = 0; pictures && i < count; ++i) {
            const Type type = list.animation ? Type::Array : Type::Text;
            const PlistValue* value = inspect.element(*pictures, i, type, list.effect);
            if (!value) continue;
            if (list.animation) {
                inspect.frameList(*value, true, list.effect);
            } else {
                inspect.frameName(*value, list.effect);
            }
        }
    }
}
