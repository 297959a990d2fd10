#pragma once

#include <string>
#include <vector>

#include "asset_lookup.h"
#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

// The four sprite sheets of one density in the engine's frame cache, loaded as the splash
// loads them, beside each sheet's own property list for comparison.
class LoadedSheets {
public:
    explicit LoadedSheets(const Density& density);

    // What the engine logged while loading; the shipped sheets must give nothing.
    const std::vector<std::string>& complaints() const { return logLines; }
    // Null when the sheet was not found or not readable.
    const engine::PlistDictionary* sheet(std::size_t index) const { return sheets[index]; }
    // The frame names the sheet lists; none when unreadable.
    std::vector<std::string> frameNames(std::size_t index) const;
    // The texture the engine loaded for the sheet; null when it did not.
    engine::Texture2D* texture(std::size_t index) const;
    const engine::SpriteFrameCache& cache() const { return engine::SpriteFrameCache::shared(); }

private:
    AssetLookup lookup;
    std::vector<const engine::PlistDictionary*> sheets;
    std::vector<std::string> logLines;
};
