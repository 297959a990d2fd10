/*
 * Gives file tests paths to fixture resources, a way to write a small file, and a guard that
 * redirects the shared file lookup for one scope. Guards that overlap must end in reverse order,
 * as local variables do, or stale settings are restored.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "tests/support/TestFiles.h"

inline std::string resourceFixture(const std::string& relative) {
    return std::string(BRINEFALL_FIXTURES) + "/resources/" + relative;
}

inline void writeText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

// Points the shared file lookup somewhere for one test and puts it back afterwards; also
// drains what the test autoreleased.
class ScopedFileLookup {
public:
    ScopedFileLookup(const std::string& root, const std::vector<std::string>& searchPaths)
        : oldRoot(files().assetRoot()),
          oldPaths(files().searchPaths()),
          oldUserData(files().userDataDirectory()) {
        files().setAssetRoot(root);
        files().setSearchPaths(searchPaths);
    }
    ~ScopedFileLookup() {
        // Drained first, so autoreleased objects die while the test's paths still apply.
        engine::AutoreleasePool::current().drain();
        files().setAssetRoot(oldRoot);
        files().setSearchPaths(oldPaths);
        // The constructor leaves this setting alone, but a test may change it.
        files().setUserDataDirectory(oldUserData);
    }
    // A copy would restore the settings a second time.
    ScopedFileLookup(const ScopedFileLookup&) = delete;
    ScopedFileLookup& operator=(const ScopedFileLookup&) = delete;

private:
    static engine::FileUtils& files() { return engine::FileUtils::shared(); }

    std::string oldRoot;
    std::vector<std::string> oldPaths;
    std::string oldUserData;
};
