/*
 * Watches a folder tree through one inotify descriptor and turns its queued events into counts by
 * path. The constructor fills the table from watch number to folder, which takeOpens() needs to
 * rebuild full paths. If inotify cannot start, the counts stay empty.
 */
#include "bench/FileOpenRecorder.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

namespace bench {

FileOpenRecorder::FileOpenRecorder(const std::string& root) {
    descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return;
    auto watch = [this](const std::filesystem::path& folder) {
        const int id = inotify_add_watch(descriptor, folder.c_str(), IN_OPEN | IN_ONLYDIR);
        if (id >= 0) folders[id] = folder.string();
    };
    // The recursive iterator does not yield the root itself, so it gets its watch here.
    watch(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_directory()) watch(entry.path());
}

FileOpenRecorder::~FileOpenRecorder() {
    if (descriptor >= 0) close(descriptor);
}

std::map<std::string, int> FileOpenRecorder::takeOpens() {
    std::map<std::string, int> opens;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = descriptor >= 0 ? read(descriptor, buffer, sizeof buffer) : -1;
        // The descriptor does not block, so an emptied queue makes read() fail and ends the loop.
        if (length <= 0) break;
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Opens of a watched folder itself (directory listings) carry no name.
            if (event->len > 0 && !(event->mask & IN_ISDIR))
                ++opens[folders[event->wd] + "/" + event->name];
            // Records vary in length: `len` counts the name with its padding.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return opens;
}

}  // namespace bench
