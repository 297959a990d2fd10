#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// File lookup: a relative name is tried under each search path (relative to the asset root
// unless absolute), then under the asset root itself. Absolute names are taken as they are.
class FileUtils {
public:
    static FileUtils& shared();

    void setAssetRoot(const std::string& directory);
    const std::string& assetRoot() const { return root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return paths; }
    // The platform's folder for the player's data (settings store); created on demand.
    void setUserDataDirectory(const std::string& directory);
    const std::string& userDataDirectory() const { return userData; }

    // The full path of the first existing match, or empty when the name is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& fullPath) const;
    std::optional<std::vector<unsigned char>> readFile(const std::string& fullPath) const;
    // The folder part of a path ("a/b/c.plist" -> "a/b/").
    static std::string directoryOf(const std::string& path);

private:
    std::string root = ".";
    std::vector<std::string> paths;
    std::string userData;
};

}  // namespace engine
