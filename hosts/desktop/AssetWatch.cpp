/*
 * Keeps one inotify watch per folder and maps its descriptor back to a relative path. Nothing runs
 * in the background: each call of changedFiles drains the waiting events into a pending set, and
 * hands that set out once no further change has been read for kQuiet. Folders that appear later
 * are added to the watch while events are read.
 */
#include "hosts/desktop/AssetWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace brinefall {

namespace {

// Close-after-write reports a file when its writer is done, not at each write. Creation is needed
// to notice new folders.
constexpr std::uint32_t kFileEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE;

bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

// What editors write beside the file they save.
bool isEditorScratch(const std::string& name) {
    // Names made of digits alone, such as "4913", count as scratch too.
    return name.empty() || name[0] == '.' || endsWith(name, "~") || endsWith(name, ".swp") ||
           endsWith(name, ".swx") || endsWith(name, ".tmp") ||
           name.find_first_not_of("0123456789") == std::string::npos;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

std::unique_ptr<AssetWatch> AssetWatch::open(const std::string& folder, std::string& error) {
    std::unique_ptr<AssetWatch> watch(new AssetWatch());
    watch->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch->inotify < 0) {
        error = std::string("cannot watch files: ") + std::strerror(errno);
        return nullptr;
    }
    watch->root = folder;
    if (!watch->watchTree("", error)) return nullptr;
    return watch;
}

AssetWatch::~AssetWatch() {
    if (inotify >= 0) close(inotify);
}

bool AssetWatch::watchTree(const std::string& relative, std::string& error) {
    const std::string path = relative.empty() ? root : root + "/" + relative;
    // The watch is set before the folder is listed, so a subfolder made in between still raises an
    // event. A folder already watched keeps its descriptor, so after a move inside the tree its
    // entry takes the new path.
    const int descriptor = inotify_add_watch(inotify, path.c_str(), kFileEvents);
    if (descriptor < 0) {
        error = "cannot watch " + path + ": " + std::strerror(errno);
        return false;
    }
    folders[descriptor] = relative;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
        if (entry.is_directory(ignored) &&
            !watchTree(joined(relative, entry.path().filename().string()), error))
            return false;
    return true;
}

// A folder made or moved in later is watched too; what it holds by then counts as changed.
void AssetWatch::watchNewFolder(const std::string& relative) {
    // A failed watch is not reported from here; the files already inside are still collected.
    std::string ignored;
    watchTree(relative, ignored);
    std::error_code failed;
    const std::filesystem::path folder = root + "/" + relative;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failed))
        if (entry.is_regular_file(failed))
            pending.insert(relative + "/" +
                           std::filesystem::relative(entry.path(), folder).generic_string());
}

void AssetWatch::readEvents(Clock::time_point now) {
    alignas(inotify_event) char buffer[8192];
    ssize_t got;
    // The descriptor does not block, so read fails once the queue is empty and ends the loop.
    while ((got = read(inotify, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Records vary in length because the name follows the header. The step comes before
            // any continue, or the loop would stay on the same record.
            at += sizeof(inotify_event) + event->len;
            auto folder = folders.find(event->wd);
            // Events without a name concern a watched folder itself and not a file in it.
            if (folder == folders.end() || event->len == 0) continue;
            const std::string name = event->name;
            const std::string relative = joined(folder->second, name);
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) watchNewFolder(relative);
                lastChange = now;
                continue;
            }
            if (isEditorScratch(name)) continue;
            pending.insert(relative);
            // Writing "a.new" and renaming it to "a" leaves only "a" to report. A name that turns
            // up again is taken off this list.
            if (event->mask & IN_MOVED_FROM) {
                renamedAway.insert(relative);
            } else {
                renamedAway.erase(relative);
            }
            lastChange = now;
        }
    }
}

std::vector<std::string> AssetWatch::changedFiles(Clock::time_point now) {
    // Reading comes first, so a change that has just arrived restarts the quiet time before it is
    // tested.
    readEvents(now);
    if (pending.empty() || now - lastChange < kQuiet) return {};
    std::vector<std::string> files;
    // Deleted files are listed as well, so a listed path may no longer exist.
    for (const std::string& file : pending)
        if (!renamedAway.count(file)) files.push_back(file);
    pending.clear();
    renamedAway.clear();
    return files;
}

}  // namespace brinefall
