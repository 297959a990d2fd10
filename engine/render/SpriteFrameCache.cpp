/*
 * Turns sprite-sheet files into frames that can be looked up by name. Loading resolves the path,
 * reads the metadata, gets the texture from the texture cache and then lets the sheet reader hand
 * over its frames one by one. The full path is remembered afterwards, so asking for the same sheet
 * again does nothing until the frames are removed. Prefetching is an optional earlier step that
 * only starts work on the sheet's picture.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// The format the sheet asks its texture to be stored in; an unknown one is said and the
// texture kept in full.
PixelFormat sheetPixelFormat(const PlistDictionary& metadata, const std::string& sheetPath) {
    if (!metadata.hasKey("pixelFormat")) return PixelFormat::RGBA8888;
    const std::string name = metadata.textForKey("pixelFormat");
    if (const std::optional<PixelFormat> format = pixelFormatNamed(name)) return *format;
    log("%s: metadata.pixelFormat \"%s\" is none of RGBA8888, RGBA4444, RGB565; stored as "
        "RGBA8888",
        sheetPath.c_str(), name.c_str());
    return PixelFormat::RGBA8888;
}

// The texture a sheet names, checked against the size its metadata gives.
Texture2D* sheetTexture(const PlistDictionary& metadata, const std::string& sheetPath) {
    const std::string name = metadata.textForKey("textureFileName");
    if (name.empty()) return nullptr;
    Texture2D* texture = TextureCache::shared().addImageAtFullPath(
        FileUtils::directoryOf(sheetPath) + name, sheetPixelFormat(metadata, sheetPath));
    if (!texture) {
        log("%s: its texture \"%s\" could not be loaded; no frames added", sheetPath.c_str(),
            name.c_str());
        return nullptr;
    }
    const Size pixels(static_cast<float>(texture->pixelsWide()),
                      static_cast<float>(texture->pixelsHigh()));
    // A wrong size is reported but does not stop the load: the sheet reader checks each region
    // against the texture's real pixel size, so frames that still fit are added.
    if (metadata.hasKey("size") && metadata.sizeForKey("size") != pixels) {
        log("%s: metadata.size is %s but \"%s\" is %d x %d pixels", sheetPath.c_str(),
            metadata.textForKey("size").c_str(), name.c_str(), texture->pixelsWide(),
            texture->pixelsHigh());
    }
    return texture;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(plist, "sprite sheet");
    // Sheets are known by full path, so two spellings that resolve to the same file count as one
    // sheet.
    if (fullPath.empty() || loadedSheets.count(fullPath)) return;
    const PlistDictionary* sheet = PlistDictionary::createWithContentsOfFile(fullPath);
    const PlistDictionary* metadata = sheet ? sheet->dictionaryForKey("metadata") : nullptr;
    if (!metadata) return;
    const int format = metadata->intForKey("format");
    if (format != 2 && format != 3) {
        log("%s: metadata.format: %d is not a supported sheet format (2 or 3)", fullPath.c_str(),
            format);
        return;
    }
    Texture2D* texture = sheetTexture(*metadata, fullPath);
    if (!texture) return;
    // Both callbacks capture fullPath by reference, which holds because the reader calls them only
    // before it returns and does not keep them.
    readSpriteSheetFrames(
        *sheet, format, texture,
        [&](const std::string& name, SpriteFrame* frame) { addFrame(name, frame, fullPath); },
        [&](const std::string& keyPath, const std::string& why) {
            log("%s: %s: %s", fullPath.c_str(), keyPath.c_str(), why.c_str());
        });
    // Reached only once the texture is there, so a sheet that failed earlier is tried again on the
    // next call. A sheet with some refused frames does count as loaded, and those frames are not
    // retried.
    loadedSheets.insert(fullPath);
}

// Reads the list only for its texture name, adds no frames and leaves the sheet unmarked, so
// addSpriteFramesWithFile must still be called. The picture's path is built just as sheetTexture
// builds it; if the two differed, the prefetched picture would not be found.
void SpriteFrameCache::prefetchSpriteFrames(const std::string& plist) {
    const std::string fullPath = FileUtils::shared().fullPathForFilename(plist);
    if (fullPath.empty() || loadedSheets.count(fullPath)) return;
    const PlistDictionary* sheet = PlistDictionary::createWithContentsOfFile(fullPath);
    const PlistDictionary* metadata = sheet ? sheet->dictionaryForKey("metadata") : nullptr;
    const std::string name = metadata ? metadata->textForKey("textureFileName") : "";
    if (!name.empty())
        TextureCache::shared().prefetchImageAtFullPath(FileUtils::directoryOf(fullPath) + name);
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame,
                                const std::string& sheet) {
    // Indexing the map creates a null entry for a new name, so a non-null slot means the name was
    // already taken.
    SpriteFrame*& slot = frames[name];
    if (slot)
        log("%s: sprite frame \"%s\" replaces one of an earlier sheet", sheet.c_str(),
            name.c_str());
    assignRetained(slot, frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto found = frames.find(name);
    if (found != frames.end()) return found->second;
    log("sprite frame \"%s\" not found in the loaded sprite sheets", name.c_str());
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map holds a reference for each name, so a frame stored under its name and two aliases is
    // released three times here. Frames retained elsewhere live on. Forgetting the loaded sheets
    // as well is what lets them be read again.
    for (auto& entry : frames) entry.second->release();
    frames.clear();
    loadedSheets.clear();
}

}  // namespace engine
