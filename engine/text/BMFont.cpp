#include "engine/text/BMFont.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
using Fields = std::vector<std::pair<std::string, std::string>>;

std::map<std::string, BMFont*>& fontCache() {
    static std::map<std::string, BMFont*> fonts;
    return fonts;
}

// `key=value` pairs after the line's keyword; values may be quoted.
Fields parseFields(const std::string& line, std::size_t from) {
    Fields fields;
    std::size_t i = from;
    const auto isSpace = [&line](std::size_t at) {
        return line[at] == ' ' || line[at] == '\t' || line[at] == '\r';
    };
    while (i < line.size()) {
        while (i < line.size() && isSpace(i)) ++i;
        const std::size_t keyStart = i;
        while (i < line.size() && !isSpace(i) && line[i] != '=') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                const std::size_t end = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < line.size() && !isSpace(i)) ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        if (!key.empty()) fields.emplace_back(std::move(key), std::move(value));
    }
    return fields;
}

const std::string* field(const Fields& fields, const char* key) {
    for (const auto& [name, value] : fields) {
        if (name == key) return &value;
    }
    return nullptr;
}

float number(const Fields& fields, const char* key) {
    const std::string* value = field(fields, key);
    return value ? std::strtof(value->c_str(), nullptr) : 0.0f;
}
}  // namespace

BMFont* BMFont::fontForFile(const std::string& fntFile) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(fntFile, "bitmap font");
    if (fullPath.empty()) return nullptr;
    auto& fonts = fontCache();
    const auto cached = fonts.find(fullPath);
    if (cached != fonts.end()) return cached->second;
    const auto bytes = FileUtils::shared().readFile(fullPath);
    if (!bytes) {
        log("BMFont: cannot read font file \"%s\"", fullPath.c_str());
        return nullptr;
    }
    // Pages are named relative to the font's name, so they go through the same lookup.
    BMFont* font = createFromText(std::string(bytes->begin(), bytes->end()), fullPath,
                                  FileUtils::directoryOf(fntFile));
    font->retain();
    fonts[fullPath] = font;
    return font;
}

BMFont* BMFont::createFromText(const std::string& text, const std::string& sourceName,
                               const std::string& folder) {
    auto* font = new BMFont();
    font->name = sourceName;
    font->pixelsPerPoint = TextureCache::shared().contentScale();
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        font->parseLine(line, lineNumber, folder);
    }
    font->autorelease();
    return font;
}

void BMFont::purgeCache() {
    for (auto& entry : fontCache()) entry.second->release();
    fontCache().clear();
}

BMFont::~BMFont() {
    for (auto& entry : pages) {
        if (entry.second) entry.second->release();
    }
}

void BMFont::parseLine(const std::string& line, int lineNumber, const std::string& folder) {
    const std::size_t keywordEnd = line.find_first_of(" \t\r");
    const std::string keyword = line.substr(0, keywordEnd);
    const Fields fields =
        parseFields(line, keywordEnd == std::string::npos ? line.size() : keywordEnd);
    if (keyword == "common") {
        lineHeightPixels = number(fields, "lineHeight");
        basePixels = number(fields, "base");
    } else if (keyword == "page") {
        const std::string* file = field(fields, "file");
        if (!file || !field(fields, "id")) {
            log("BMFont: %s:%d: page line without id or file", name.c_str(), lineNumber);
            return;
        }
        Texture2D* texture = TextureCache::shared().addImage(folder + *file);
        if (texture) texture->retain();
        const int id = static_cast<int>(number(fields, "id"));
        if (pages[id]) pages[id]->release();
        pages[id] = texture;
    } else if (keyword == "char") {
        if (!field(fields, "id")) {
            log("BMFont: %s:%d: char line without id", name.c_str(), lineNumber);
            return;
        }
        BMFontGlyph glyph;
        glyph.rect = Rect(number(fields, "x"), number(fields, "y"), number(fields, "width"),
                          number(fields, "height"));
        glyph.xOffset = number(fields, "xoffset");
        glyph.yOffset = number(fields, "yoffset");
        glyph.xAdvance = number(fields, "xadvance");
        glyph.page = static_cast<int>(number(fields, "page"));
        glyphs[static_cast<uint32_t>(number(fields, "id"))] = glyph;
    } else if (keyword == "kerning") {
        if (!field(fields, "first") || !field(fields, "second")) {
            log("BMFont: %s:%d: kerning line without first or second", name.c_str(), lineNumber);
            return;
        }
        const auto first = static_cast<uint32_t>(number(fields, "first"));
        const auto second = static_cast<uint32_t>(number(fields, "second"));
        kernings[{first, second}] = number(fields, "amount");
    } else if (!keyword.empty() && keyword != "info" && keyword != "chars" &&
               keyword != "kernings") {
        log("BMFont: %s:%d: unknown line \"%s\" skipped", name.c_str(), lineNumber,
            keyword.c_str());
    }
}

const BMFontGlyph* BMFont::glyph(uint32_t codePoint) const {
    const auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BMFont::kerning(uint32_t first, uint32_t second) const {
    const auto it = kernings.find({first, second});
    return it == kernings.end() ? 0.0f : it->second;
}

Texture2D* BMFont::pageTexture(int page) const {
    const auto it = pages.find(page);
    return it == pages.end() ? nullptr : it->second;
}

}  // namespace engine
