#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

class PicturePrefetch;
class Renderer;

// Textures by full path, loaded once. New textures count `contentScale()` pixels per point;
// the director sets it with its content scale factor, and hands it its renderer, which
// prepares every texture as it is loaded.
class TextureCache {
public:
    static TextureCache& shared();
    TextureCache();
    ~TextureCache();

    // `path` goes through the file lookup; null (and a log line naming the file) on failure.
    Texture2D* addImage(const std::string& path);
    // The same for a path that needs no lookup (a sheet's texture beside its plist), stored
    // by the renderer in `format` (a texture already loaded keeps its own).
    Texture2D* addImageAtFullPath(const std::string& fullPath,
                                  PixelFormat format = PixelFormat::RGBA8888);
    Texture2D* textureForKey(const std::string& fullPath) const;
    // Starts decoding the picture at `path` (looked up now; nothing said if it is missing) on
    // a thread of its own, so that a later addImage of it finds the pixels ready: for the
    // pictures of a coming screen, decoded while the game does other work. A picture already
    // cached or on its way is left alone.
    void prefetchImage(const std::string& path);
    void prefetchImageAtFullPath(const std::string& fullPath);
    void forEachTexture(const std::function<void(Texture2D&)>& visit) const;
    void removeAllTextures();
    void setContentScale(float factor) { pixelsPerPoint = factor; }
    float contentScale() const { return pixelsPerPoint; }
    // Prepares the cached textures and every later one with `renderer` (null: none). Not
    // owned; the caller unsets it before the renderer goes.
    void setRenderer(Renderer* renderer);

private:
    Texture2D* prefetchedTexture(const std::string& fullPath);

    std::map<std::string, Texture2D*> textures;
    std::unique_ptr<PicturePrefetch> prefetched;
    float pixelsPerPoint = 1.0f;
    Renderer* preparer = nullptr;
};

}  // namespace engine
