/*
 * Turns a record of file opens into a list of work and a printable summary, and decodes such a
 * list with the engine's readers. decode() picks the reader by file extension, and readAndDecode()
 * adds up its successes, so a caller can compare the sum with the number of paths it passed.
 */
#include "bench/FileDecoding.h"

#include <algorithm>
#include <filesystem>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

namespace bench {

namespace {

std::string extensionOf(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

// What each reader makes goes to the pool or a cache, so no call can be optimised away; the
// count of what was made is only there to be printed.
std::size_t decode(const std::string& path) {
    // The extension keeps its dot and its case, so a name ending in ".PNG" is only read as bytes.
    const std::string extension = extensionOf(path);
    if (extension == ".plist")
        return engine::PlistDictionary::createWithContentsOfFile(path) != nullptr;
    if (extension == ".png")
        return engine::TextureCache::shared().addImageAtFullPath(path) != nullptr;
    const auto bytes = engine::FileUtils::shared().readFile(path);
    // Anything but a font stops here and counts as made if it could be read, even when it is
    // empty.
    if (!bytes || extension != ".fnt") return bytes.has_value();
    return engine::BMFont::createFromText(std::string(bytes->begin(), bytes->end()), path,
                                          engine::FileUtils::directoryOf(path)) != nullptr;
}

}  // namespace

std::vector<std::string> decodingOrder(const std::map<std::string, int>& opens) {
    std::vector<std::string> paths;
    for (const auto& [path, count] : opens) paths.push_back(path);
    // The map yields its paths sorted, and the stable partition keeps that order within both
    // groups: a.png, b.fnt, c.plist becomes b.fnt, a.png, c.plist.
    std::stable_partition(paths.begin(), paths.end(),
                          [](const std::string& path) { return extensionOf(path) == ".fnt"; });
    return paths;
}

int countOpens(const std::map<std::string, int>& opens) {
    int total = 0;
    for (const auto& [path, count] : opens) total += count;
    return total;
}

std::string describeOpens(const std::map<std::string, int>& opens) {
    std::string text;
    for (const auto& [path, count] : opens) {
        // Folders are dropped, so files of the same name in two folders appear as two entries that
        // look alike.
        text += (text.empty() ? "" : ", ") + std::filesystem::path(path).filename().string() +
                " x" + std::to_string(count);
    }
    return text;
}

std::size_t readAndDecode(const std::vector<std::string>& fullPaths) {
    std::size_t made = 0;
    for (const std::string& path : fullPaths) made += decode(path);
    return made;
}

}  // namespace bench
