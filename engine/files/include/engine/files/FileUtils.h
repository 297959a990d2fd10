#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// File lookup: a relative name is tried under each search path (relative to the asset root
// unless absolute), then under the asset root itself. Absolute names are taken as they are.
class FileUtils {
public:
    static FileUtils& shared();

    // Stored absolute and normalised (no trailing slash); the default is the working folder.
    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return paths; }
    // The platform's folder for the player's data (settings store); created when first
    // written. Empty until the host sets it.
    void setUserDataDirectory(const std::string& directory);
    const std::string& userDataDirectory() const { return userData; }

    // The full path of the first existing match, or empty when the name is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    // Logs that `name` (a `what`: "music", "texture", ...) was found nowhere, naming where it
    // was looked for.
    void logNotFound(const std::string& name, const char* what) const;
    // fullPathForFilename, logging with logNotFound when the name is found nowhere.
    std::string fullPathOrLog(const std::string& name, const char* what) const;
    bool isFileExist(const std::string& fullPath) const;
    // The whole file, or its first `limit` bytes; nothing (and a log line naming the path and
    // the reason) on failure. A reader with a size limit asks for one byte more than it, so
    // that a larger file shows as such without being read whole.
    std::optional<std::vector<unsigned char>> readFile(
        const std::string& fullPath,
        std::size_t limit = std::numeric_limits<std::size_t>::max()) const;
    // Whether the file holds at most `limit` bytes; when not (or when it cannot be looked at),
    // logs its path, its size and the limit of a `what` ("font", "sound", ...).
    bool fitsLimit(const std::string& fullPath, std::size_t limit, const char* what) const;
    // The whole file when it holds at most `limit` bytes, else nothing and a log line naming
    // it; a larger file is never read whole.
    std::optional<std::vector<unsigned char>> readFileWithin(const std::string& fullPath,
                                                             std::size_t limit,
                                                             const char* what) const;
    // Replaces `fullPath` with `bytes` so that a crash leaves either the old or the new file:
    // a temporary file beside it, fsync, rename, fsync of the folder (created if missing). On
    // failure logs the path and the reason, leaves the old file as it was, answers false.
    bool writeFileAtomically(const std::string& fullPath, const std::string& bytes) const;
    // The folder part of a path ("a/b/c.plist" -> "a/b/").
    static std::string directoryOf(const std::string& path);

private:
    std::string root;
    std::vector<std::string> paths;
    std::string userData;
};

}  // namespace engine
