// PNG pictures as the texture loader reads them: from a file, through the size checks, to
// 8-bit RGBA.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput("picture.png", data, size);
    if (engine::Texture2D* texture = engine::Texture2D::createWithPngFile(path, 1.0f)) {
        const int wide = texture->pixelsWide();
        const int high = texture->pixelsHigh();
        FUZZ_CHECK(wide > 0 && high > 0);
        FUZZ_CHECK(wide <= engine::Texture2D::maxSide() && high <= engine::Texture2D::maxSide());
        FUZZ_CHECK(texture->pixels().size() == static_cast<std::size_t>(wide) * high * 4);
    }
    fuzz::drainPool();
    return 0;
}
