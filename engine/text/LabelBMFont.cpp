/*
 * Turns a string into positioned glyph rectangles and draws them as textured quads.
 * initWithString, setString and setAlignment store their values and run layout, which rebuilds
 * `placed` and the content size from scratch; draw only reads that result. Layout takes two
 * passes, because neither the alignment shift nor the height of a line above the node's bottom is
 * known until all lines have been measured.
 */
#include "engine/text/LabelBMFont.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/RenderContext.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Corner order is bottom left, bottom right, top left, top right. Pixel rows count downwards, so
// minY is the top: a rect at y 32, 16 high, on a 64 pixel page gives top 0.5 and bottom 0.75.
// Without a page the values stay in pixels, but draw submits no such glyphs.
void cornersOf(const Rect& pixels, const Texture2D* page, Tex2F corners[4]) {
    const float width = page ? static_cast<float>(page->pixelsWide()) : 1.0f;
    const float height = page ? static_cast<float>(page->pixelsHigh()) : 1.0f;
    const float left = pixels.minX() / width;
    const float right = pixels.maxX() / width;
    const float top = pixels.minY() / height;
    const float bottom = pixels.maxY() / height;
    corners[0] = {left, bottom};
    corners[1] = {right, bottom};
    corners[2] = {left, top};
    corners[3] = {right, top};
}
}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                 TextAlignment alignment) {
    LabelBMFont* label = new LabelBMFont();
    return autoreleasedIfInitialised(label, label->initWithString(text, fntFile, alignment));
}

bool LabelBMFont::initWithString(const std::string& value, const std::string& fntFile,
                                 TextAlignment align) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // May leave the font null; layout then gives an empty label of zero size and init still
    // succeeds.
    assignRetained(font, BMFont::fontForFile(fntFile));
    text = value;
    alignment = align;
    layout();
    return true;
}

LabelBMFont::~LabelBMFont() { safeRelease(font); }

void LabelBMFont::setString(const std::string& value) {
    if (value == text) return;
    text = value;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment align) {
    if (align == alignment) return;
    alignment = align;
    layout();
}

void LabelBMFont::layout() {
    placed.clear();
    if (!font) {
        setContentSize(Size::ZERO);
        return;
    }
    const float scale = font->contentScale();
    const float lineHeight = font->lineHeight() / scale;
    // Gets one entry more than there are lines, so that line n always covers the range from
    // lineStarts[n] up to lineStarts[n + 1].
    std::vector<std::size_t> lineStarts{0};  // indexes into `placed`
    std::vector<float> lineWidths;
    std::string missing;
    float pen = 0.0f;
    // 0 means no left neighbour, which keeps kerning from reaching across a line break.
    uint32_t previous = 0;
    for (uint32_t point : codePointsOfUtf8(text)) {
        if (point == '\n') {
            lineWidths.push_back(pen);
            lineStarts.push_back(placed.size());
            pen = 0.0f;
            previous = 0;
            continue;
        }
        const BMFontGlyph* glyph = font->glyph(point);
        // A skipped character moves neither the pen nor `previous`, so the glyphs on either side
        // of it are kerned as neighbours.
        if (!glyph) {
            appendUtf8(missing, point);
            continue;
        }
        if (previous) pen += font->kerning(previous, point) / scale;
        // At scale 2, a yOffset of 4 and a height of 20 put the rect's lower edge at -12, that is
        // 12 points below the line's top.
        PlacedGlyph out;
        // y counted from the line's top for now; placed below.
        out.rect =
            Rect(pen + glyph->xOffset / scale, -(glyph->yOffset + glyph->rect.size.height) / scale,
                 glyph->rect.size.width / scale, glyph->rect.size.height / scale);
        out.page = glyph->page;
        cornersOf(glyph->rect, font->pageTexture(glyph->page), out.corners);
        placed.push_back(out);
        pen += glyph->xAdvance / scale;
        previous = point;
    }
    lineWidths.push_back(pen);
    lineStarts.push_back(placed.size());

    // There is at least one line, even for empty text, which therefore has zero width but the
    // height of one line.
    const float width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = lineHeight * static_cast<float>(lineWidths.size());
    for (std::size_t line = 0; line < lineWidths.size(); ++line) {
        // With widths 100 and 60, the shorter line moves by 20 when centred and by 40 when aligned
        // right.
        const float slack = width - lineWidths[line];
        const float shift = alignment == TextAlignment::Left     ? 0.0f
                            : alignment == TextAlignment::Center ? slack / 2.0f
                                                                 : slack;
        const float top = height - lineHeight * static_cast<float>(line);
        for (std::size_t i = lineStarts[line]; i < lineStarts[line + 1]; ++i) {
            placed[i].rect.origin += Vec2(shift, top);
        }
    }
    setContentSize(Size(width, height));
    if (!missing.empty()) {
        log("LabelBMFont: %s has no glyph for \"%s\" (skipped)", font->sourceName().c_str(),
            missing.c_str());
    }
}

void LabelBMFont::draw(RenderContext& context) {
    if (placed.empty()) return;
    const Color4B color(getColor(), getOpacity());
    std::size_t runStart = 0;
    // One submission per run of glyphs on the same page.
    while (runStart < placed.size()) {
        const int page = placed[runStart].page;
        std::vector<Quad>& quads = context.scratchQuads();
        std::size_t i = runStart;
        for (; i < placed.size() && placed[i].page == page; ++i) {
            quads.push_back(context.makeQuad(placed[i].rect, placed[i].corners, color));
        }
        // A run whose page has no texture is left out, yet runStart still moves past it, so the
        // loop goes on to the next page.
        if (Texture2D* texture = font->pageTexture(page)) {
            context.renderer().drawQuads(texture, BlendFunc::NORMAL, quads.data(), quads.size());
        }
        runStart = i;
    }
}

}  // namespace engine
