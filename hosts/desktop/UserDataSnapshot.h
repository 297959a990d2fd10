#pragma once

#include <string>
#include <vector>

namespace brinefall {

// One saved file of the player's data, by its name in the user-data folder.
struct SavedFile {
    std::string name;
    std::string bytes;
};

// The saved files that decide how a run plays out (settings, coins, unlocked characters, the
// game services' memory), so that a replay starts from what the recorded run started from.
class UserDataSnapshot {
public:
    // Refuses larger files: the game's own stores stay far below this.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // The names a snapshot may hold, relative to the user-data folder.
    static const std::vector<std::string>& fileNames();
    static bool isSnapshotName(const std::string& name);

    // The files of `folder` that exist, in the order of fileNames(); a file that is too large
    // or unreadable is left out and named in `skipped`.
    static std::vector<SavedFile> read(const std::string& folder,
                                       std::vector<std::string>& skipped);
    // Writes the files into `folder`, making sub-folders; false with `error` on failure.
    static bool write(const std::vector<SavedFile>& files, const std::string& folder,
                      std::string& error);
};

}  // namespace brinefall
