/*
 * Gathers frame names from fixed lists, image keys, section entries and the achievement table into
 * one flat list. Each name is paired with a description of where it stands, so that a failed check
 * can point there. Duplicates are kept, and an entry that lacks its key still yields an empty
 * name, so the gap reaches the caller.
 */
#include "named_frames.h"

#include <algorithm>

#include "content_names.h"
#include "plist_values.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;

namespace {
bool namesFrames(const std::string& imageKey) {
    // The size test refuses a bare "-image" and keeps the unsigned subtraction below from wrapping
    // round.
    const std::string suffix = "-image";
    return imageKey.size() > suffix.size() &&
           imageKey.compare(imageKey.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           std::find(kPictureKeys.begin(), kPictureKeys.end(), imageKey) == kPictureKeys.end();
}

// A name, or a list of names (or of lists) at any depth.
void addNames(const PlistValue& value, std::vector<NamedFrame>& named) {
    const PlistArray* list = value.asArray();
    if (!list) {
        // Whatever is not an array ends the recursion as one name; an empty list adds none.
        named.push_back({describe(value), value.text()});
        return;
    }
    for (std::size_t index = 0; index < list->count(); ++index)
        addNames(*list->objectAtIndex(index), named);
}

void addEntryNames(const PlistArray* section, const std::string& key,
                   std::vector<NamedFrame>& named) {
    for (const PlistDictionary* entry : entriesOf(section))
        named.push_back({describe(*entry, key), textAt(*entry, key)});
}
}  // namespace

std::vector<NamedFrame> namedFrames(const ConfigFiles& config) {
    std::vector<NamedFrame> named;
    for (const std::string& name : kFixedFrames) named.push_back({"fixed in the game", name});
    for (const std::string& key : config.images().keys()) {
        // The key comes from keys() of the same dictionary, so the lookup finds a value.
        if (namesFrames(key)) addNames(*config.images().objectForKey(key), named);
    }
    addEntryNames(arrayAt(config.game(), "GFO_Characters"), "CH_MainCharacter-DescSpriteName",
                  named);
    addEntryNames(arrayAt(config.game(), "GFO_Bosses"), "OB_TextImageName", named);
    if (const PlistDictionary* table = dictionaryAt(config.game(), "Achievements_android")) {
        for (const std::string& id : table->keys()) {
            if (const PlistDictionary* entry = dictionaryAt(*table, id))
                named.push_back({describe(*entry, "Image"), textAt(*entry, "Image")});
        }
    }
    return named;
}
