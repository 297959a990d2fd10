#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class PlistDictionary;
}

// Process-wide game state that outlives screens (the character picked for the next run),
// and the lookup of configured screen positions.
class GameController {
public:
    static GameController* sharedGameController();

    // Where the GUI_Items entry named `name` places its item, in points; (0, 0) when no entry
    // carries the name. Reads GameInfo.plist on every call.
    engine::Vec2 getPositionOfUIItem(const char* name);

    // The first GUI_Items entry whose GUI_Name is `name`, or null.
    static const engine::PlistDictionary* layoutEntry(const engine::PlistDictionary& gameInfo,
                                                      const std::string& name);
    // An entry's GUI_Position, as fractions of the visible size, in points.
    static engine::Vec2 layoutPosition(const engine::PlistDictionary& entry);

    // Roster index of the character the next run uses.
    int selectedCharacter = 0;

private:
    GameController() = default;
};
