/*
 * Keeps one texture per full path and holds a reference on each until all are removed. A request
 * is answered from the map if it can be, then from a picture prefetched earlier, and only then by
 * decoding the file on the spot. New textures go to the renderer for upload at once when one is
 * set; otherwise that happens when setRenderer is called.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "PicturePrefetch.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TextureCache::TextureCache() : prefetched(std::make_unique<PicturePrefetch>()) {}

// Defined here, where PicturePrefetch is a complete type, as the unique_ptr needs that to delete
// it.
TextureCache::~TextureCache() = default;

void TextureCache::prefetchImage(const std::string& path) {
    const std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    if (!fullPath.empty()) prefetchImageAtFullPath(fullPath);
}

void TextureCache::prefetchImageAtFullPath(const std::string& fullPath) {
    if (!textureForKey(fullPath)) prefetched->start(fullPath, Texture2D::maxSide());
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(path, "picture");
    return fullPath.empty() ? nullptr : addImageAtFullPath(fullPath);
}

Texture2D* TextureCache::addImageAtFullPath(const std::string& fullPath, PixelFormat format) {
    // The format counts only on the first load: a texture already in the map comes back with the
    // format it has.
    if (Texture2D* known = textureForKey(fullPath)) return known;
    Texture2D* texture = prefetchedTexture(fullPath);
    if (!texture) texture = Texture2D::createWithPngFile(fullPath, pixelsPerPoint);
    if (!texture) return nullptr;
    // Before it is prepared: the upload stores it so.
    texture->setPixelFormat(format);
    // This is the cache's own reference, given back in removeAllTextures; without it the
    // autoreleased texture would die and leave a dangling pointer in the map.
    texture->retain();
    textures[fullPath] = texture;
    if (preparer) preparer->prepareTexture(*texture);
    return texture;
}

// Null when the picture was not prefetched, did not decode, or is now over the size limit (a
// renderer may have lowered it since): the file is then decoded here, which says why.
Texture2D* TextureCache::prefetchedTexture(const std::string& fullPath) {
    std::optional<DecodedPicture> ready = prefetched->take(fullPath);
    if (!ready) return nullptr;
    DecodedPicture& picture = *ready;
    // The longer side decides: with a limit of 2048, a picture of 4096 x 512 is turned down.
    if (std::max(picture.width, picture.height) > Texture2D::maxSide()) return nullptr;
    return Texture2D::createWithFilePixels(std::move(picture.rgba), picture.width, picture.height,
                                           pixelsPerPoint, fullPath);
}

Texture2D* TextureCache::textureForKey(const std::string& fullPath) const {
    const auto found = textures.find(fullPath);
    return found == textures.end() ? nullptr : found->second;
}

void TextureCache::forEachTexture(const std::function<void(Texture2D&)>& visit) const {
    for (const auto& entry : textures) visit(*entry.second);
}

void TextureCache::setRenderer(Renderer* renderer) {
    preparer = renderer;
    // Catches up on textures loaded before there was a renderer, and hands all cached ones to a
    // new renderer when it replaces another.
    if (preparer) forEachTexture([this](Texture2D& texture) { preparer->prepareTexture(texture); });
}

void TextureCache::removeAllTextures() {
    prefetched->clear();
    // Drops only the cache's references, so a texture still retained by a sprite frame stays
    // alive, though a later request for its path loads a second one.
    for (auto& entry : textures) entry.second->release();
    textures.clear();
}

}  // namespace engine
