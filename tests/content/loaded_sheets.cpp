/*
 * Loads each sheet of kSheets into the shared sprite-frame cache and keeps its property list at
 * the same index, so that a caller can set what a sheet lists beside what the engine made of it.
 */
#include "loaded_sheets.h"

#include "content_names.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "plist_values.h"
#include "tests/support/LogCapture.h"

using engine::PlistDictionary;

LoadedSheets::LoadedSheets(const Density& density) : lookup(density) {
    LogCapture log;
    for (const std::string& name : kSheets) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(name);
        // Pushed even when null, so that an index into kSheets is also an index into sheets.
        sheets.push_back(PlistDictionary::createWithFile(name));
    }
    // Copied out because the capture ends with the constructor.
    logLines = log.lines;
}

std::vector<std::string> LoadedSheets::frameNames(std::size_t index) const {
    const PlistDictionary* frames =
        sheets[index] ? dictionaryAt(*sheets[index], "frames") : nullptr;
    return frames ? frames->keys() : std::vector<std::string>();
}

engine::Texture2D* LoadedSheets::texture(std::size_t index) const {
    const PlistDictionary* metadata =
        sheets[index] ? dictionaryAt(*sheets[index], "metadata") : nullptr;
    if (!metadata) return nullptr;
    // The engine opens a sheet's texture beside the sheet.
    const std::string beside = engine::FileUtils::directoryOf(sheets[index]->file());
    return engine::TextureCache::shared().textureForKey(beside +
                                                        textAt(*metadata, "textureFileName"));
}
