#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class Renderer;

// Textures by full path, loaded once. New textures count `contentScale()` pixels per point;
// the director sets it with its content scale factor, and hands it its renderer, which
// prepares every texture as it is loaded.
class TextureCache {
public:
    static TextureCache& shared();

    // `path` goes through the file lookup; null (and a log line naming the file) on failure.
    Texture2D* addImage(const std::string& path);
    // The same for a path that needs no lookup (a sheet's texture beside its plist).
    Texture2D* addImageAtFullPath(const std::string& fullPath);
    Texture2D* textureForKey(const std::string& fullPath) const;
    void forEachTexture(const std::function<void(Texture2D&)>& visit) const;
    void removeAllTextures();
    void setContentScale(float factor) { pixelsPerPoint = factor; }
    float contentScale() const { return pixelsPerPoint; }
    // Prepares the cached textures and every later one with `renderer` (null: none). Not
    // owned; the caller unsets it before the renderer goes.
    void setRenderer(Renderer* renderer);

private:
    std::map<std::string, Texture2D*> textures;
    float pixelsPerPoint = 1.0f;
    Renderer* preparer = nullptr;
};

}  // namespace engine
