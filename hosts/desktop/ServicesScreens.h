#pragma once

#include <set>
#include <string>
#include <vector>

namespace brinefall {

// What the desktop game services keep for the player, as the host class's services store
// writes it into "game-services" in the user-data folder: the best scores, one a line, and
// the unlocked achievements' identifiers, one a line. Missing, unreadable or oversized files
// count as empty, and lines that are not what they should be are skipped.
struct ServicesRecord {
    std::vector<int> bestScores;  // best first, at most ten
    std::set<std::string> unlocked;

    static ServicesRecord read(const std::string& userDataFolder);
};

// Opens over the game the screen the host asked for: "leaderboard PLACE" and "achievements"
// from the player's record, "new_best SCORE" as a note. Anything else is logged and ignored.
void showRequestedScreen(const std::string& request, const std::string& userDataFolder);

}  // namespace brinefall
