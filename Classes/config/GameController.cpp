/*
 * Turns layout entries of the game configuration into places on the screen. getPositionOfUIItem
 * chains two static helpers, one that finds an entry by its name and one that scales it to the
 * visible area. The helpers take their dictionary as an argument, so a caller that already holds
 * one can use them without another load.
 */
#include "Classes/config/GameController.h"

#include "Classes/config/ConfigFile.h"
#include "engine/platform/Director.h"

GameController* GameController::sharedGameController() {
    static GameController* instance = new GameController();
    return instance;
}

engine::Vec2 GameController::getPositionOfUIItem(const char* name) {
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistDictionary* entry = gameInfo ? layoutEntry(*gameInfo, name) : nullptr;
    return entry ? layoutPosition(*entry) : engine::Vec2();
}

const engine::PlistDictionary* GameController::layoutEntry(const engine::PlistDictionary& gameInfo,
                                                           const std::string& name) {
    const engine::PlistArray* items = gameInfo.arrayForKey("GUI_Items");
    if (!items) return nullptr;
    for (std::size_t i = 0; i < items->count(); ++i) {
        const engine::PlistDictionary* entry = items->dictionaryAtIndex(i);
        if (entry && entry->textForKey("GUI_Name") == name) return entry;
    }
    return nullptr;
}

engine::Vec2 GameController::layoutPosition(const engine::PlistDictionary& entry) {
    // A GUI_Position of (0.5, 0.25) on a visible area of 480 by 320 gives (240, 80).
    const engine::Vec2 fraction = engine::pointFromText(entry.textForKey("GUI_Position"));
    const engine::Size visible = engine::Director::shared().visibleSize();
    return engine::Vec2(fraction.x * visible.width, fraction.y * visible.height);
}
