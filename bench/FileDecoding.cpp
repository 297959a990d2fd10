#include "bench/FileDecoding.h"

#include <benchmark/benchmark.h>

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

void decode(const std::string& path) {
    const std::string extension = extensionOf(path);
    if (extension == ".plist") {
        benchmark::DoNotOptimize(engine::PlistDictionary::createWithContentsOfFile(path));
    } else if (extension == ".png") {
        benchmark::DoNotOptimize(engine::TextureCache::shared().addImageAtFullPath(path));
    } else if (extension == ".fnt") {
        const auto bytes = engine::FileUtils::shared().readFile(path);
        if (!bytes) return;
        engine::BMFont* font = engine::BMFont::createFromText(
            std::string(bytes->begin(), bytes->end()), path, engine::FileUtils::directoryOf(path));
        benchmark::DoNotOptimize(font);
    } else {
        benchmark::DoNotOptimize(engine::FileUtils::shared().readFile(path));
    }
}

}  // namespace

std::vector<std::string> decodingOrder(const std::map<std::string, int>& opens) {
    std::vector<std::string> paths;
    for (const auto& [path, count] : opens) paths.push_back(path);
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
        text += (text.empty() ? "" : ", ") + std::filesystem::path(path).filename().string() +
                " x" + std::to_string(count);
    }
    return text;
}

void readAndDecode(const std::vector<std::string>& fullPaths) {
    for (const std::string& path : fullPaths) decode(path);
}

}  // namespace bench
