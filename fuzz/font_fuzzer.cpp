// Bitmap-font text files: every line kind, then the lookups a label makes while laying out.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/text/BMFont.h"

namespace {
// Code points the shipped fonts and the fuzzer's mutations tend to use, and their edges.
constexpr uint32_t kProbes[] = {0, 1, 32, 48, 65, 97, 126, 127, 255, 256, 0xFFFF, 0x10FFFF};

void look(const engine::BMFont& font) {
    FUZZ_CHECK(std::isfinite(font.lineHeight()) && std::isfinite(font.base()));
    for (uint32_t first : kProbes) {
        if (const engine::BMFontGlyph* glyph = font.glyph(first)) {
            FUZZ_CHECK(std::isfinite(glyph->rect.size.width) && std::isfinite(glyph->xAdvance));
            FUZZ_CHECK(glyph->page >= 0);
            (void)font.pageTexture(glyph->page);
        }
        for (uint32_t second : kProbes) FUZZ_CHECK(std::isfinite(font.kerning(first, second)));
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    // Page lines of the seeds name the shipped pictures; the fuzzer's names mostly miss.
    fuzz::linkIntoWorkFolder({BRINEFALL_ASSETS "/Font/font_audiomat.png",
                              BRINEFALL_ASSETS "/Font/font_berlin_sans_fb_demi.png",
                              BRINEFALL_FIXTURES "/scene/tiny.png"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    look(*engine::BMFont::createFromText(text, "fuzz.fnt", fuzz::workFolder() + "/"));
    fuzz::drainPool();
    return 0;
}
