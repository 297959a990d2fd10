/*
 * Parses bitmap font text into glyph, kerning and page tables, and keeps the fonts loaded from
 * files in one process-wide map. fontForFile resolves and reads a file, then hands its text to
 * createFromText, which runs parseLine on each line. parseLine splits the line into Fields, reads
 * the numbers through a LineReader and stores them only while that reader is still good, so a
 * refused line changes no table. The map holds one reference per font and a font one per loaded
 * page texture; purgeCache and the destructor give these back.
 */
#include "engine/text/BMFont.h"

#include <climits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/FileLimits.h"
#include "engine/files/FileUtils.h"
#include "engine/files/TextConversions.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
using Fields = std::vector<std::pair<std::string, std::string>>;

// Built on first use, so it does not depend on the order in which static objects are set up. The
// pointers are raw: erasing an entry releases nothing by itself.
std::map<std::string, BMFont*>& fontCache() {
    static std::map<std::string, BMFont*> fonts;
    return fonts;
}

// `key=value` pairs after the line's keyword; values may be quoted.
Fields parseFields(const std::string& line, std::size_t from) {
    // For ` face="My Font" size=32` the result is (face, My Font), (size, 32). A key without `=`
    // gets an empty value.
    Fields fields;
    std::size_t i = from;
    const auto isSpace = [&line](std::size_t at) {
        return line[at] == ' ' || line[at] == '\t' || line[at] == '\r';
    };
    // Each pass moves past at least one character, be it a blank, a key character or the `=`, so
    // the loop ends on malformed text too.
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
                // Without a closing quote the value runs to the end of the line, and i then lands
                // one past the size, which ends the loop. A quote as the very last character gives
                // an empty value.
                const std::size_t end = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < line.size() && !isSpace(i)) ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // The key is empty after trailing blanks or for text such as `=5`; neither is kept.
        if (!key.empty()) fields.emplace_back(std::move(key), std::move(value));
    }
    return fields;
}

// The first of several equal keys wins. The pointer leads into `fields` and is good only while
// they live; null means absent, which differs from an empty value.
const std::string* field(const Fields& fields, const char* key) {
    for (const auto& [name, value] : fields) {
        if (name == key) return &value;
    }
    return nullptr;
}

// Beyond any picture a GLES2 device holds, with room to spare.
constexpr double kMaxFontPixels = 65536.0;
constexpr long long kMaxCodePoint = 0x10FFFF;
const std::string kPixelsWanted = "a number of pixels (at most " +
                                  std::to_string(static_cast<int>(kMaxFontPixels)) + " either way)";
const std::string kCodePointWanted = "a code point (0 to " + std::to_string(kMaxCodePoint) + ")";

// Reads the numbers of one line. A malformed or out-of-range value, or a required one that
// is absent, logs the file, line and key and marks the line to be skipped.
class LineReader {
public:
    LineReader(const Fields& lineFields, const std::string& fileName, int lineNumber,
               const std::string& lineKeyword)
        : fields(lineFields), file(fileName), line(lineNumber), keyword(lineKeyword) {}

    bool ok() const { return good; }

    // A length or offset in pixels; absent gives 0.
    float pixels(const char* key) {
        const std::string* value = field(fields, key);
        if (!value) return 0.0f;
        const auto number = parseReal(*value);
        // Both comparisons are false for a NaN, so it is refused like a number out of range.
        // Negative values pass, as offsets and kerning may need them.
        if (number && *number >= -kMaxFontPixels && *number <= kMaxFontPixels)
            return static_cast<float>(*number);
        refuse(key, *value, kPixelsWanted);
        return 0.0f;
    }

    uint32_t codePoint(const char* key) {
        return static_cast<uint32_t>(integer(key, true, kMaxCodePoint, kCodePointWanted));
    }

    int page(const char* key, bool required) {
        return static_cast<int>(integer(key, required, INT_MAX, "a page number (0 or more)"));
    }

private:
    // `most` has to fit the caller's type, because codePoint and page narrow the result without
    // another check. The 0 returned after a refusal means nothing by itself; parseLine drops it by
    // asking ok().
    long long integer(const char* key, bool required, long long most, const std::string& wanted) {
        const std::string* value = field(fields, key);
        if (!value) {
            if (required) refuse(key, "", wanted);
            return 0;
        }
        const auto number = parseInteger(*value);
        if (number && *number >= 0 && *number <= most) return *number;
        refuse(key, *value, wanted);
        return 0;
    }

    // Only the first refusal of a line is logged; later ones find `good` already false and stay
    // silent.
    void refuse(const char* key, const std::string& value, const std::string& wanted) {
        if (good) {
            // Looks the key up again to tell an absent key ("missing") from one given with an
            // empty value, which is shown as a pair of quotes.
            const std::string found = field(fields, key) ? "\"" + value + "\"" : "missing";
            log("BMFont: %s:%d: %s %s is %s, expected %s; line skipped", file.c_str(), line,
                keyword.c_str(), key, found.c_str(), wanted.c_str());
        }
        good = false;
    }

    // References, not copies: the fields, file name and keyword must outlive the reader, as
    // parseLine's locals and the font's own name do.
    const Fields& fields;
    const std::string& file;
    int line;
    const std::string& keyword;
    bool good = true;
};
}  // namespace

// The caller gets no reference of its own and must retain the font to keep it beyond purgeCache.
// Failures are not remembered, so a later call tries the file again.
BMFont* BMFont::fontForFile(const std::string& fntFile) {
    const std::string fullPath = FileUtils::shared().fullPathOrLog(fntFile, "bitmap font");
    if (fullPath.empty()) return nullptr;
    auto& fonts = fontCache();
    // Keyed by full path, so different names that resolve to the same file share one font.
    const auto cached = fonts.find(fullPath);
    if (cached != fonts.end()) return cached->second;
    const auto bytes = FileUtils::shared().readFileWithin(fullPath, kFontMaxBytes, "font");
    if (!bytes) {
        log("BMFont: cannot read font file \"%s\"", fullPath.c_str());
        return nullptr;
    }
    // Pages are named relative to the font's name, so they go through the same lookup.
    BMFont* font = createFromText(std::string(bytes->begin(), bytes->end()), fullPath,
                                  FileUtils::directoryOf(fntFile));
    // createFromText returns an autoreleased font; this reference is what keeps it alive for the
    // map.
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

// Drops only the map's references: a font that a label has retained lives on, while the next
// fontForFile for its path parses the file anew.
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
    // getline cuts only at '\n', so the '\r' of a CRLF file is still here and counts as a blank.
    // An empty line then yields an empty keyword and is passed over without a log.
    const std::size_t keywordEnd = line.find_first_of(" \t\r");
    const std::string keyword = line.substr(0, keywordEnd);
    const Fields fields =
        parseFields(line, keywordEnd == std::string::npos ? line.size() : keywordEnd);
    LineReader read(fields, name, lineNumber, keyword);
    if (keyword == "common") {
        // Both values are read before either is stored, so one bad value leaves the earlier pair
        // whole.
        const float lineHeight = read.pixels("lineHeight");
        const float base = read.pixels("base");
        if (!read.ok()) return;
        lineHeightPixels = lineHeight;
        basePixels = base;
    } else if (keyword == "page") {
        const int id = read.page("id", true);
        const std::string* file = field(fields, "file");
        if (!read.ok()) return;
        if (!file) {
            log("BMFont: %s:%d: page line without file; line skipped", name.c_str(), lineNumber);
            return;
        }
        Texture2D* texture = TextureCache::shared().addImage(folder + *file);
        // Retained before the old texture is released, so that a repeated id naming the same
        // picture cannot free it in between.
        if (texture) texture->retain();
        if (pages[id]) pages[id]->release();
        // A picture that failed to load is stored as null, even over an earlier good one; hence
        // the null tests here and in the destructor.
        pages[id] = texture;
    } else if (keyword == "char") {
        const uint32_t id = read.codePoint("id");
        BMFontGlyph glyph;
        glyph.rect =
            Rect(read.pixels("x"), read.pixels("y"), read.pixels("width"), read.pixels("height"));
        glyph.xOffset = read.pixels("xoffset");
        glyph.yOffset = read.pixels("yoffset");
        glyph.xAdvance = read.pixels("xadvance");
        glyph.page = read.page("page", false);
        // A repeated id replaces the earlier glyph. The page number is not checked against
        // `pages`, so char lines may come before their page line.
        if (read.ok()) glyphs[id] = glyph;
    } else if (keyword == "kerning") {
        const uint32_t first = read.codePoint("first");
        const uint32_t second = read.codePoint("second");
        const float amount = read.pixels("amount");
        // The key is ordered: an amount for (A, V) says nothing about (V, A).
        if (read.ok()) kernings[{first, second}] = amount;
    } else if (!keyword.empty() && keyword != "info" && keyword != "chars" &&
               keyword != "kernings") {
        log("BMFont: %s:%d: unknown line \"%s\" skipped", name.c_str(), lineNumber,
            keyword.c_str());
    }
}

// The pointer leads into the font's map, so it must not be used after the font is gone.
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
