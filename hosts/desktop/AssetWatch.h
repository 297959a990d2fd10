#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brinefall {

// Watches the asset folder and every folder below it with inotify, without blocking. A burst
// of changes (an editor saving through a temporary file and a rename, a baker writing many
// files) is answered once, when the folder has been quiet for a moment.
class AssetWatch {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kQuiet{200};

    // Null, with `error` saying why, when the folder cannot be watched.
    static std::unique_ptr<AssetWatch> open(const std::string& folder, std::string& error);
    ~AssetWatch();
    AssetWatch(const AssetWatch&) = delete;
    AssetWatch& operator=(const AssetWatch&) = delete;

    // The files changed in a burst that is over by `now`, relative to the folder and sorted;
    // empty while nothing changed or the burst goes on. Editors' temporary and backup files
    // (hidden names, "~", ".swp", ".tmp") are left out.
    std::vector<std::string> changedFiles(Clock::time_point now = Clock::now());

private:
    AssetWatch() = default;

    bool watchTree(const std::string& relative, std::string& error);
    void watchNewFolder(const std::string& relative);
    void readEvents(Clock::time_point now);

    int inotify = -1;
    std::string root;
    std::map<int, std::string> folders;  // watch descriptor: folder relative to the root
    std::set<std::string> pending;
    std::set<std::string> renamedAway;  // a temporary file an editor saved through
    Clock::time_point lastChange;
};

}  // namespace brinefall
