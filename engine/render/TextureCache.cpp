#include "engine/render/TextureCache.h"

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(path, "picture");
    return fullPath.empty() ? nullptr : addImageAtFullPath(fullPath);
}

Texture2D* TextureCache::addImageAtFullPath(const std::string& fullPath) {
    if (Texture2D* known = textureForKey(fullPath)) return known;
    Texture2D* texture = Texture2D::createWithPngFile(fullPath, pixelsPerPoint);
    if (!texture) return nullptr;
    texture->retain();
    textures[fullPath] = texture;
    if (preparer) preparer->prepareTexture(*texture);
    return texture;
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
    if (preparer) forEachTexture([this](Texture2D& texture) { preparer->prepareTexture(texture); });
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures) entry.second->release();
    textures.clear();
}

}  // namespace engine
