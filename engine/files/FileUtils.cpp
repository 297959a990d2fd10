/*
 * Finds files by name and reads them whole within a size limit. Lookup goes from the search paths
 * to the asset root and yields a full path, or an empty string, which the reading functions then
 * take. The root and search paths are shared state that each later lookup uses, so they have to be
 * set first. Failures to open or read are logged here and answered with an empty optional or
 * false.
 */
#include "engine/files/FileUtils.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}
}  // namespace

FileUtils& FileUtils::shared() {
    // Built once on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit. The root starts as the working directory of that moment.
    static FileUtils* instance = [] {
        auto* files = new FileUtils();
        files->setAssetRoot(".");
        return files;
    }();
    return *instance;
}

// Kept absolute, so that every full path handed out stays valid whatever the caller does
// with it (a sheet's texture or a font's page is opened relative to it).
void FileUtils::setAssetRoot(const std::string& directory) {
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(directory, failed);
    // Works on the text alone, so the folder need not exist and links are not resolved:
    // "/game/./assets/" becomes "/game/assets/".
    root = (failed ? std::filesystem::path(directory) : absolute).lexically_normal().string();
    // The size test keeps the root "/" from turning into an empty string.
    if (root.size() > 1 && root.back() == '/') root.pop_back();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& searchPaths) { paths = searchPaths; }

void FileUtils::setUserDataDirectory(const std::string& directory) { userData = directory; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isFileExist(name) ? name : std::string();
    // The first match wins, so an earlier path hides same-named files in later ones. With root
    // "/game" and search path "hd", "a.png" is tried as "/game/hd/a.png", then as "/game/a.png".
    for (const std::string& searchPath : paths) {
        const std::string directory = isAbsolute(searchPath) ? searchPath : join(root, searchPath);
        const std::string candidate = join(directory, name);
        if (isFileExist(candidate)) return candidate;
    }
    const std::string candidate = join(root, name);
    return isFileExist(candidate) ? candidate : std::string();
}

void FileUtils::logNotFound(const std::string& name, const char* what) const {
    std::string places;
    for (const std::string& searchPath : paths) places += "\"" + searchPath + "\", ";
    log("%s: %s not found (searched %sthe asset root \"%s\")", name.c_str(), what, places.c_str(),
        root.c_str());
}

std::string FileUtils::fullPathOrLog(const std::string& name, const char* what) const {
    std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) logNotFound(name, what);
    return fullPath;
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
    struct stat info {};
    // A folder of that name does not count as a match, as only regular files pass.
    return ::stat(fullPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<unsigned char>> FileUtils::readFile(const std::string& fullPath,
                                                              std::size_t limit) const {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("%s: cannot be opened: %s", fullPath.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    char chunk[64 * 1024];
    while (in && bytes.size() < limit) {
        // Never asks for more than the limit leaves: with 100000 it reads 65536 bytes, then at
        // most 34464. A longer file is cut there without a message.
        in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, limit - bytes.size())));
        // The last read usually comes up short and sets the fail state, yet its bytes count, hence
        // gcount().
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    // Only bad() marks a real read error; fail() is also set by an ordinary end of file.
    if (in.bad()) {
        log("%s: read failed", fullPath.c_str());
        return std::nullopt;
    }
    return bytes;
}

namespace {
void logTooLarge(const std::string& fullPath, const char* what, std::size_t limit) {
    log("%s: %s file larger than %zu bytes; not read", fullPath.c_str(), what, limit);
}
}  // namespace

bool FileUtils::fitsLimit(const std::string& fullPath, std::size_t limit, const char* what) const {
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0) {
        log("%s: cannot be opened: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // A file of exactly `limit` bytes still fits.
    if (static_cast<std::uintmax_t>(info.st_size) <= limit) return true;
    logTooLarge(fullPath, what, limit);
    return false;
}

std::optional<std::vector<unsigned char>> FileUtils::readFileWithin(const std::string& fullPath,
                                                                    std::size_t limit,
                                                                    const char* what) const {
    // The one extra byte tells a full file from one too large: with limit 10, ten bytes are
    // returned and an eleventh makes the file refused.
    auto bytes = readFile(fullPath, limit + 1);
    if (bytes && bytes->size() > limit) {
        logTooLarge(fullPath, what, limit);
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly; a bare "c.plist" gives an empty
    // string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine
