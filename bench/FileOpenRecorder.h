#pragma once

#include <map>
#include <string>

namespace bench {

// Counts the opens of files in a folder tree (inotify, folders as they are now), to learn
// which files a piece of the game reads without touching the game.
class FileOpenRecorder {
public:
    explicit FileOpenRecorder(const std::string& root);
    ~FileOpenRecorder();
    FileOpenRecorder(const FileOpenRecorder&) = delete;
    FileOpenRecorder& operator=(const FileOpenRecorder&) = delete;

    bool watching() const { return descriptor >= 0; }
    // Full path -> opens since the last call (or since construction).
    std::map<std::string, int> takeOpens();

private:
    int descriptor = -1;
    std::map<int, std::string> folders;  // by watch
};

}  // namespace bench
