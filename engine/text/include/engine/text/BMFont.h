#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One character of a bitmap font, in the font file's pixels.
struct BMFontGlyph {
    Rect rect;  // where it lies in its page, origin top-left of the page
    float xOffset = 0.0f;
    float yOffset = 0.0f;  // from the line's top down to the glyph's top
    float xAdvance = 0.0f;
    int page = 0;
};

// A parsed AngelCode BMFont text file (info / common / page / char / kerning lines). Page
// pictures are loaded through the texture cache, named relative to the .fnt file's folder
// ("Font/a.fnt" with page "a.png" loads "Font/a.png"). Broken lines are logged with the file
// and line number and skipped.
class BMFont : public Ref {
public:
    // Parsed once per full path and kept for the process; null (logged with the path) when
    // the file cannot be found or read.
    static BMFont* fontForFile(const std::string& fntFile);
    // Parses text already in memory; `folder` is where page files are looked for.
    static BMFont* createFromText(const std::string& text, const std::string& sourceName,
                                  const std::string& folder);
    static void purgeCache();
    ~BMFont() override;

    // Pixels per point of the page pictures (the texture cache's scale when parsed).
    float contentScale() const { return pixelsPerPoint; }
    float lineHeight() const { return lineHeightPixels; }
    float base() const { return basePixels; }
    // Null when the code point has no glyph.
    const BMFontGlyph* glyph(uint32_t codePoint) const;
    // Extra advance between two code points, 0 when none is given.
    float kerning(uint32_t first, uint32_t second) const;
    // Null when the page picture could not be loaded.
    Texture2D* pageTexture(int page) const;
    const std::string& sourceName() const { return name; }

private:
    BMFont() = default;
    void parseLine(const std::string& line, int lineNumber, const std::string& folder);

    std::string name;
    float pixelsPerPoint = 1.0f;
    float lineHeightPixels = 0.0f;
    float basePixels = 0.0f;
    std::map<uint32_t, BMFontGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings;
    std::map<int, Texture2D*> pages;  // retained
};

}  // namespace engine
