/*
 * Holds a picture's RGBA pixels until a renderer has taken them, and can bring them back from the
 * file when they are needed again. Binding records the renderer and its object name, and drops the
 * pixels of textures that came from a file; pixelsForUpload decodes that file anew if they are
 * asked for later. A shared set of bound textures lets a renderer reach its own, and a dying
 * texture uses its recorded owner to have the backend object freed.
 */
#include "engine/render/Texture2D.h"

#include <unordered_set>

#include "PngDecoder.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

int Texture2D::maxSidePixels = Texture2D::kDefaultMaxSide;

std::optional<PixelFormat> pixelFormatNamed(const std::string& name) {
    if (name == "RGBA8888") return PixelFormat::RGBA8888;
    if (name == "RGBA4444") return PixelFormat::RGBA4444;
    if (name == "RGB565") return PixelFormat::RGB565;
    return std::nullopt;
}

int bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGBA8888 ? 4 : 2; }

namespace {
// Every texture that a renderer holds an object for, so that a renderer going away or
// losing its context can find them.
std::unordered_set<Texture2D*>& boundTextures() {
    // Allocated once and never deleted, so a texture destroyed while the program exits still finds
    // a live set.
    static auto* textures = new std::unordered_set<Texture2D*>();
    return *textures;
}
}  // namespace

Texture2D* Texture2D::create(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                             float contentScale, std::string file) {
    ENGINE_ASSERT(pixelsWide > 0 && pixelsHigh > 0 && contentScale > 0.0f);
    // Four bytes a pixel whatever the storage format: a 2 x 3 picture must bring exactly 24 bytes.
    // The cast makes the product size_t, so large sides do not overflow int.
    ENGINE_ASSERT(rgba.size() == static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    auto* texture = new Texture2D();
    texture->rgba = std::move(rgba);
    texture->width = pixelsWide;
    texture->height = pixelsHigh;
    texture->scale = contentScale;
    texture->sourceFile = std::move(file);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                                       float contentScale) {
    return create(std::move(rgba), pixelsWide, pixelsHigh, contentScale, std::string());
}

Texture2D* Texture2D::createWithFilePixels(std::vector<uint8_t> rgba, int pixelsWide,
                                           int pixelsHigh, float contentScale,
                                           const std::string& fullPath) {
    return create(std::move(rgba), pixelsWide, pixelsHigh, contentScale, fullPath);
}

Texture2D* Texture2D::createWithPngFile(const std::string& fullPath, float contentScale) {
    auto picture = decodePngFile(fullPath, maxSidePixels);
    if (!picture) return nullptr;
    return create(std::move(picture->rgba), picture->width, picture->height, contentScale,
                  fullPath);
}

Texture2D::~Texture2D() {
    // An unbound texture has no backend object and is not in the set. A bound one calls into its
    // renderer, so a renderer must unbind its textures before it goes away.
    if (!owner) return;
    owner->releaseTexture(*this);
    boundTextures().erase(this);
}

// The pointer refers to the texture's own buffer, and for a texture from a file it stops being
// useful once bindToRenderer drops the pixels. Null means the texture cannot be drawn.
const std::vector<uint8_t>* Texture2D::pixelsForUpload() {
    if (!rgba.empty()) return &rgba;
    if (unreadable) return nullptr;
    auto picture = decodePngFile(sourceFile, maxSidePixels);
    if (picture && picture->width == width && picture->height == height) {
        rgba = std::move(picture->rgba);
        return &rgba;
    }
    // Frames address the pixels as they were first loaded; another picture would be garbage.
    if (picture)
        log("%s: now %d x %d pixels, was %d x %d when loaded; not drawn", sourceFile.c_str(),
            picture->width, picture->height, width, height);
    else
        log("%s: cannot be read again after the graphics context was lost; not drawn",
            sourceFile.c_str());
    // Remembered so that later calls return at once instead of decoding and logging again at every
    // draw.
    unreadable = true;
    return nullptr;
}

void Texture2D::bindToRenderer(Renderer& renderer, uint32_t name) {
    owner = &renderer;
    backendObject = name;
    boundTextures().insert(this);
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity;
    // a 1024 x 1024 picture frees 4 MB. Textures made from bare pixels keep theirs, as there is no
    // file to read them from again.
    if (!sourceFile.empty()) std::vector<uint8_t>().swap(rgba);
}

void Texture2D::unbindFromRenderer() {
    owner = nullptr;
    backendObject = 0;
    boundTextures().erase(this);
}

void Texture2D::forEachBoundTo(const Renderer& renderer,
                               const std::function<void(Texture2D&)>& visit) {
    // Collected first because visit may unbind the texture, which erases it from the set and would
    // break a loop running over it. The list holds no references, so visit must not destroy a
    // texture still to come.
    std::vector<Texture2D*> bound;
    for (Texture2D* texture : boundTextures())
        if (texture->owner == &renderer) bound.push_back(texture);
    for (Texture2D* texture : bound) visit(*texture);
}

}  // namespace engine
