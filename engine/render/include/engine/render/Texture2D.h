#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// A picture in memory: RGBA8 pixels, rows top-down, straight (not premultiplied) alpha.
// The pixels stay in memory so that a renderer can upload the texture again after its
// graphics context was lost.
class Texture2D : public Ref {
public:
    // `contentScale` pixels make one point; sizes in points follow from it. Both factories
    // answer an autoreleased texture.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int pixelsWide, int pixelsHigh,
                                       float contentScale);
    // Decodes a PNG file (full path); on failure logs the path and the reason and returns null.
    static Texture2D* createWithPngFile(const std::string& fullPath, float contentScale);

    int pixelsWide() const { return width; }
    int pixelsHigh() const { return height; }
    float contentScale() const { return scale; }
    Size contentSize() const { return Size(width / scale, height / scale); }
    const std::vector<uint8_t>& pixels() const { return rgba; }

    // Renderer bookkeeping: the backend's object for this texture and the context generation
    // it was created in. A mismatching generation means "upload again".
    uint32_t backendName = 0;
    uint32_t backendGeneration = 0;

private:
    Texture2D() = default;

    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    float scale = 1.0f;
};

}  // namespace engine
