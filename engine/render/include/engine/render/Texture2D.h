#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Renderer;

// How a renderer stores a texture's pixels. A sheet names its own (metadata.pixelFormat):
// 16-bit formats halve the memory of pictures whose colours and edges they keep.
enum class PixelFormat {
    RGBA8888,
    RGBA4444,
    RGB565,  // opaque: alpha is dropped
};

// "RGBA8888", "RGBA4444", "RGB565"; none for any other name.
std::optional<PixelFormat> pixelFormatNamed(const std::string& name);
int bytesPerPixel(PixelFormat format);

// A picture for the renderer: RGBA8 pixels, rows top-down, straight (not premultiplied) alpha.
// Pixels decoded from a file are let go once a renderer holds its own copy, and decoded again
// when the renderer needs them after its graphics context was lost. Pixels handed in have no
// file to come back from, so they stay.
class Texture2D : public Ref {
public:
    // A side that GLES2 phones hold in practice (64 MB of RGBA at most); larger pictures are
    // refused when loaded. A renderer sets the limit to what its device holds, if less.
    static constexpr int kDefaultMaxSide = 4096;

    // `contentScale` pixels make one point; sizes in points follow from it. Both factories
    // answer an autoreleased texture.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                                       float contentScale);
    // Decodes a PNG file (full path); on failure logs the path and the reason and returns null.
    static Texture2D* createWithPngFile(const std::string& fullPath, float contentScale);
    // The pixels of the PNG file `fullPath`, decoded already (elsewhere): let go after the
    // upload and decoded again from the file when needed, as createWithPngFile's.
    static Texture2D* createWithFilePixels(std::vector<uint8_t> rgba, int pixelsWide,
                                           int pixelsHigh, float contentScale,
                                           const std::string& fullPath);
    ~Texture2D() override;

    static void setMaxSide(int pixels) { maxSidePixels = pixels; }
    static int maxSide() { return maxSidePixels; }

    // The format the renderer stores the pixels in; the pixels themselves stay RGBA8.
    PixelFormat pixelFormat() const { return format; }
    void setPixelFormat(PixelFormat stored) { format = stored; }

    int pixelsWide() const { return width; }
    int pixelsHigh() const { return height; }
    float contentScale() const { return scale; }
    Size contentSize() const { return Size(width / scale, height / scale); }
    // Empty when the texture was made from pixels.
    const std::string& file() const { return sourceFile; }
    // Empty while let go after an upload (see above).
    const std::vector<uint8_t>& pixels() const { return rgba; }

    // For renderers. The pixels to upload, decoded again from the file if they were let go.
    // Null, after one log line naming the file, when the file no longer gives the picture.
    const std::vector<uint8_t>* pixelsForUpload();
    // `renderer` now holds its own object `name` for this texture: pixels from a file are let
    // go, and `renderer` hears releaseTexture() when the texture dies. A texture is bound to
    // one renderer at a time.
    void bindToRenderer(Renderer& renderer, uint32_t name);
    // The renderer's object is gone (its context was lost, or the renderer itself): the next
    // draw uploads again.
    void unbindFromRenderer();
    Renderer* boundRenderer() const { return owner; }
    uint32_t backendName() const { return backendObject; }
    // Visits every live texture bound to `renderer`; `visit` may unbind it.
    static void forEachBoundTo(const Renderer& renderer,
                               const std::function<void(Texture2D&)>& visit);

private:
    Texture2D() = default;
    static Texture2D* create(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                             float contentScale, std::string file);

    static int maxSidePixels;

    std::vector<uint8_t> rgba;
    PixelFormat format = PixelFormat::RGBA8888;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    std::string sourceFile;
    bool unreadable = false;  // the file failed once after a loss; not tried again
    Renderer* owner = nullptr;
    uint32_t backendObject = 0;
};

}  // namespace engine
