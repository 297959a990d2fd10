/*
 * Joins the achievement table of the game's property list with the set of unlocked ids, giving an
 * empty list when the table is missing.
 */
#include "hosts/overlays/ServicesView.h"

#include "engine/files/PropertyList.h"

namespace brinefall {

std::vector<AchievementView> achievementViews(const engine::PlistDictionary& gameInfo,
                                              const std::set<std::string>& unlocked) {
    std::vector<AchievementView> views;
    const engine::PlistDictionary* table = gameInfo.dictionaryForKey("Achievements_android");
    if (!table) return views;
    for (const std::string& id : table->keys()) {
        const engine::PlistDictionary* entry = table->dictionaryForKey(id);
        // The table's key doubles as the id looked up in `unlocked`, so an unlocked id without a
        // table entry adds nothing.
        if (!entry || !entry->hasKey("Name") || !entry->hasKey("Image")) continue;
        views.push_back(
            {entry->textForKey("Name"), entry->textForKey("Image"), unlocked.count(id) > 0});
    }
    return views;
}

}  // namespace brinefall
