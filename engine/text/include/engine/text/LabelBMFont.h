#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/BMFont.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn with a bitmap font. Layout, in points (font pixels divided by the page
// texture's content scale): each line is a row of glyphs, the pen moving by each glyph's
// advance plus the kerning between neighbours; a line's width is where the pen ends. The
// content size is the widest line by (line height x number of lines); shorter lines are
// aligned inside that width. Anchor (0.5, 0.5). Lines break at '\n'; text is UTF-8.
//
// Characters the font lacks are skipped, with one log line per layout naming the font and
// them. A font file that cannot be loaded is logged with its path and leaves an empty label.
class LabelBMFont : public Node {
public:
    static LabelBMFont* create(const std::string& text, const std::string& fntFile,
                               TextAlignment alignment = TextAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile,
                        TextAlignment alignment);
    ~LabelBMFont() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment; }
    BMFont* getFont() const { return font; }

    // One laid-out glyph: its rectangle in node space and its texture corners.
    struct PlacedGlyph {
        Rect rect;
        Tex2F corners[4];
        int page;
    };
    const std::vector<PlacedGlyph>& placedGlyphs() const { return placed; }

    void draw(RenderContext& context) override;

protected:
    LabelBMFont() = default;

private:
    void layout();

    std::string text;
    BMFont* font = nullptr;
    TextAlignment alignment = TextAlignment::Left;
    std::vector<PlacedGlyph> placed;
};

}  // namespace engine
