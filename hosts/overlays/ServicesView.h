#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class PlistDictionary;
}

namespace brinefall {

// What the services screens show, whichever host keeps the player's services.
struct LeaderboardView {
    std::vector<int> bestScores;  // best first, at most ten
    int runPlace = -1;            // index of this session's last run among them, or -1
};

struct AchievementView {
    std::string name;
    std::string frame;  // the sprite frame of its picture
    bool unlocked = false;
};

// Every achievement of Achievements_android in `gameInfo`, in the table's order, with its
// name and picture; entries that lack either are left out.
std::vector<AchievementView> achievementViews(const engine::PlistDictionary& gameInfo,
                                              const std::set<std::string>& unlocked);

}  // namespace brinefall
