/*
 * One fixed list of names decides which files read() looks for and which names isSnapshotName()
 * accepts. read() loads whole files into memory as raw bytes, and write() puts such a list back
 * under another folder. write() takes the names as they come, without looking at the list.
 */
#include "hosts/desktop/UserDataSnapshot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/files/UserDefault.h"

namespace brinefall {

namespace fs = std::filesystem;

const std::vector<std::string>& UserDataSnapshot::fileNames() {
    // The game services keep their memory in the host's "game-services" folder.
    static const std::vector<std::string> names = {
        engine::UserDefault::kStoreFileName,
        "game-services/leaderboard.txt",
        "game-services/achievements.txt",
        "game-services/popups-off.txt",
    };
    return names;
}

bool UserDataSnapshot::isSnapshotName(const std::string& name) {
    const auto& names = fileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<SavedFile> UserDataSnapshot::read(const std::string& folder,
                                              std::vector<std::string>& skipped) {
    std::vector<SavedFile> files;
    for (const std::string& name : fileNames()) {
        const fs::path path = fs::path(folder) / name;
        std::error_code error;
        // A missing file is normal, as in a fresh folder, so it is not reported in `skipped`.
        if (!fs::is_regular_file(path, error)) continue;
        const auto size = fs::file_size(path, error);
        std::ifstream in(path, std::ios::binary);
        // A file of exactly kMaxFileBytes still passes. `error` here is that of file_size().
        if (error || size > kMaxFileBytes || !in) {
            skipped.push_back(path.string());
            continue;
        }
        files.push_back({name, std::string(std::istreambuf_iterator<char>(in), {})});
    }
    return files;
}

bool UserDataSnapshot::write(const std::vector<SavedFile>& files, const std::string& folder,
                             std::string& error) {
    for (const SavedFile& file : files) {
        const fs::path path = fs::path(folder) / file.name;
        // A failure here needs no report of its own: the file then cannot be opened, and the check
        // after the write catches that.
        std::error_code ignored;
        fs::create_directories(path.parent_path(), ignored);
        std::ofstream out(path, std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Flushing brings out errors that buffered bytes would hide until the stream closes. A
        // failed open shows here too. Files written before the failure stay in place.
        if (!out.flush()) {
            error = path.string() + ": cannot write the replay's saved data";
            return false;
        }
    }
    return true;
}

}  // namespace brinefall
