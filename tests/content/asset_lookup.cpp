/*
 * Sets the engine's shared lookup and texture scale for one density and, on destruction, empties
 * the caches and resets the scale and search paths; the asset root stays set. This state is
 * global, so the lifetimes of two AssetLookup objects must not overlap.
 */
#include "asset_lookup.h"

#include <optional>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

AssetLookup::AssetLookup(const Density& density) {
    engine::FileUtils::shared().setAssetRoot(BRINEFALL_ASSETS);
    engine::FileUtils::shared().setSearchPaths({density.searchPath});
    engine::TextureCache::shared().setContentScale(density.contentScale);
}

AssetLookup::~AssetLookup() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::BMFont::purgeCache();
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::shared().setContentScale(1.0f);
    engine::FileUtils::shared().setSearchPaths({});
}

std::string fileContents(const std::string& name) {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(name);
    // A name that is not found, a failed read and an empty file all end as the same empty string.
    const auto bytes = path.empty() ? std::nullopt : engine::FileUtils::shared().readFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += "\n  " + line;
    return joined;
}
