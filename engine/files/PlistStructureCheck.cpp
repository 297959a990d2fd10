/*
 * Screens raw property list bytes and answers with the first problem found, or empty text. The
 * leading eight bytes choose the path: XmlCheck hops from one piece of markup to the next, while
 * BinaryCheck validates the trailer and then walks the objects from the root. Both count elements
 * and bound the nesting, and both keep their own stack of open containers instead of recursing, so
 * deep input cannot exhaust the call stack here. In the binary walk each range check makes the
 * reads after it valid, so the order of the checks matters.
 */
#include "PlistStructureCheck.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace engine {

namespace {
const std::string kTooDeep = "nested deeper than " + std::to_string(kPlistMaxDepth) + " levels";
const std::string kTooMany = "more than " + std::to_string(kPlistMaxElements) + " elements";

// Near the end of the text compare() sees only what is left, so a cut-off prefix simply does not
// match. `at` must not exceed the text's size, or compare() throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

bool isContainer(std::string_view name) { return name == "array" || name == "dict"; }

// True when `end` lies inside a quoted run of the markup that starts at `at`. Parsers differ on
// whether quotes hide a '>', so such markup is refused rather than guessed at.
bool endIsQuoted(std::string_view text, std::size_t at, std::size_t end) {
    // The quote character now open, or 0 outside quotes. Only the same character closes it, so an
    // apostrophe within double quotes changes nothing.
    char quote = 0;
    for (std::size_t k = at; k < end; ++k) {
        if (quote ? text[k] == quote : text[k] == '"' || text[k] == '\'') {
            quote = quote ? 0 : text[k];
        }
    }
    return quote != 0;
}

// XML: counts elements and follows the nesting of arrays and dictionaries. Markup that XML
// parsers could read in more than one way (a '>' inside quotes, a document type with an
// internal subset, anything unterminated) is refused, so that no element escapes the count.
class XmlCheck {
public:
    explicit XmlCheck(std::string_view xml) : text(xml) {}

    std::string problem() {
        for (std::size_t at = text.find('<'); at != std::string_view::npos;) {
            std::size_t next = 0;
            const std::string found = markup(at, next);
            if (!found.empty()) return found;
            // Resumes after the whole markup, so a '<' inside a comment or CDATA section is not
            // taken for an element.
            at = text.find('<', next);
        }
        return {};
    }

private:
    // Checks the markup starting at `at` and sets `next` past it.
    std::string markup(std::size_t at, std::size_t& next) {
        std::string_view end = ">";
        if (startsWith(text, at, "<!--"))
            end = "-->";
        else if (startsWith(text, at, "<![CDATA["))
            end = "]]>";
        else if (startsWith(text, at, "<?"))
            end = "?>";
        const std::size_t close = text.find(end, at + 1);
        if (close == std::string_view::npos) return "unterminated markup";
        next = close + end.size();
        // Comments and CDATA leave before the quote test, because quotes are plain text there: the
        // apostrophe of "don't" in a comment opens nothing.
        if (end == "-->" || end == "]]>") return {};
        if (endIsQuoted(text, at, close)) return "a quoted '" + std::string(end) + "' in markup";
        if (end == "?>") return {};
        const std::string_view inside = text.substr(at + 1, close - at - 1);
        if (inside.empty() || inside[0] != '!') return element(inside);
        if (inside.find('[') != std::string_view::npos) return "a document type with declarations";
        return {};
    }

    // `tag` is the text between '<' and '>'.
    std::string element(std::string_view tag) {
        const bool closing = !tag.empty() && tag[0] == '/';
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        const std::string_view rest = tag.substr(closing ? 1 : 0);
        // The name ends at white space or a slash, so attributes and the slash of a self-closing
        // tag do not hide a container: "dict/" gives "dict".
        const std::string_view name = rest.substr(0, rest.find_first_of(" \t\r\n/"));
        if (closing) {
            if (!isContainer(name)) return {};
            // A container's closing tag must match the innermost open one, so crossed arrays and
            // dictionaries are refused as well as surplus closings.
            if (open.empty() || open.back() != name)
                return "</" + std::string(name) + "> closes nothing";
            open.pop_back();
            return {};
        }
        if (name == "plist") return {};
        // Keys and self-closing containers count too. The 250,000th element still passes and the
        // next one is refused.
        if (++elements > kPlistMaxElements) return kTooMany;
        if (!isContainer(name) || selfClosing) return {};
        // The stored name is a view into the checked bytes, which must therefore outlive this
        // object. The depth is tested after the push: 64 open containers pass, 65 do not.
        open.push_back(name);
        return open.size() > kPlistMaxDepth ? kTooDeep : std::string();
    }

    std::string_view text;
    std::vector<std::string_view> open;  // arrays and dictionaries
    std::size_t elements = 0;
};

// The binary form: an 8-byte header, the objects, a table of their offsets and a 32-byte
// trailer giving the table's place, the widths of offsets and references, the number of
// objects and the root.
class BinaryCheck {
public:
    BinaryCheck(const unsigned char* data, std::size_t length) : bytes(data), size(length) {}

    std::string problem() {
        // The smallest list accepted has 42 bytes: header, trailer, one byte of object and one
        // byte of offset table.
        if (size < kHeaderBytes + kTrailerBytes + 2) return "too short for a binary property list";
        const std::size_t trailer = size - kTrailerBytes;
        offsetWidth = bytes[trailer + 6];
        referenceWidth = bytes[trailer + 7];
        const uint64_t count = big(trailer + 8, 8);
        const uint64_t root = big(trailer + 16, 8);
        const uint64_t table = big(trailer + 24, 8);
        if (offsetWidth < 1 || offsetWidth > 8 || referenceWidth < 1 || referenceWidth > 8)
            return "the trailer gives impossible offset or reference widths";
        // Bounding the count by the file size, with widths already at most 8, keeps the product in
        // the next check from overflowing and limits the memory taken by `onPath`.
        if (count == 0 || count > size || root >= count)
            return "the trailer gives an impossible object count or root";
        // `table > trailer` is tested before the subtraction, which would otherwise wrap around.
        if (table < kHeaderBytes + 1 || table > trailer || count * offsetWidth > trailer - table)
            return "the offset table lies outside the file";
        objectCount = static_cast<std::size_t>(count);
        tableStart = static_cast<std::size_t>(table);
        onPath.assign(objectCount, false);
        // A root that is no container leaves `path` empty, so the loop ends at once; otherwise
        // each step checks one child or closes one container.
        std::string found = visit(static_cast<std::size_t>(root));
        while (found.empty() && !path.empty()) found = step();
        return found;
    }

private:
    static constexpr std::size_t kHeaderBytes = 8;
    static constexpr std::size_t kTrailerBytes = 32;
    enum Type : unsigned char { Ascii = 0x5, Utf16 = 0x6, Array = 0xA, Dictionary = 0xD };

    struct Object {
        unsigned char type = 0;
        std::size_t count = 0;  // elements, entries, characters or bytes
        std::size_t body = 0;   // where the contents start
    };
    struct Container {
        std::size_t index;
        Object object;
        std::size_t next = 0;
    };

    // Reads a big-endian number: the bytes 0x01 0x2C with width 2 give 1 * 256 + 44 = 300. The
    // caller must have checked that the bytes exist, and a width above 8 would lose the high bits.
    uint64_t big(std::size_t at, std::size_t width) const {
        uint64_t value = 0;
        for (std::size_t k = 0; k < width; ++k) value = (value << 8) | bytes[at + k];
        return value;
    }

    static std::string named(std::size_t index, const std::string& problem) {
        return "object " + std::to_string(index) + " " + problem;
    }

    // For these types the low half of the marker is a length, which length() decodes; for the
    // others scalarBytes() derives the size from it.
    static bool isCounted(unsigned char type) {
        return type == 0x4 || type == Ascii || type == Utf16 || type == Array || type == Dictionary;
    }

    // Bytes of a scalar's contents after its marker; false for markers neither we nor
    // libplist read.
    static bool scalarBytes(unsigned char type, unsigned char info, std::size_t& count) {
        switch (type) {
            case 0x0:  // false, true
                count = 0;
                return info == 0x8 || info == 0x9;
            case 0x1:  // integer of 1, 2, 4, 8 or 16 bytes
                count = std::size_t(1) << info;
                return info <= 4;
            case 0x2:  // real of 4 or 8 bytes
                count = std::size_t(1) << info;
                return info == 2 || info == 3;
            case 0x3:  // date
                count = 8;
                return info == 3;
            case 0x8:  // uid
                count = info + std::size_t(1);
                return info <= 7;
            default:
                return false;
        }
    }

    // Reads object `index`'s marker and length and checks that its contents lie between the
    // header and the offset table.
    std::string read(std::size_t index, Object& object) const {
        // `index` must be below objectCount; problem() ensures this for the root and reference()
        // for children. The table entry then lies inside the range that problem() checked.
        const uint64_t offset = big(tableStart + index * offsetWidth, offsetWidth);
        if (offset < kHeaderBytes || offset >= tableStart)
            return named(index, "lies outside the objects");
        std::size_t at = static_cast<std::size_t>(offset);
        const unsigned char marker = bytes[at++];
        const unsigned char info = marker & 0x0F;
        // Marker 0xD3, for example, splits into type 0xD and info 3, a dictionary of three
        // entries.
        object.type = marker >> 4;
        std::size_t unit = 1;  // bytes per counted element
        if (isCounted(object.type)) {
            const std::string failed = length(index, info, at, object.count);
            if (!failed.empty()) return failed;
            if (object.type == Utf16) unit = 2;
            if (object.type == Array) unit = referenceWidth;
            if (object.type == Dictionary) unit = 2 * referenceWidth;
        } else if (!scalarBytes(object.type, info, object.count)) {
            return named(index, "has an unknown marker");
        }
        object.body = at;
        // Dividing the space left avoids an overflow that count * unit could have. With 10 bytes
        // left and 2-byte references, a dictionary needs 4 bytes per entry, so 10 / 4 = 2 entries
        // fit and a third is refused.
        if (object.count > (tableStart - at) / unit) return named(index, "runs past the objects");
        return {};
    }

    // A length in the marker, or in the integer object that follows when the marker says 15.
    std::string length(std::size_t index, unsigned char info, std::size_t& at,
                       std::size_t& count) const {
        count = info;
        if (info != 0x0F) return {};
        // The length must be an integer object of 1, 2, 4 or 8 bytes. After marker 0x5F, the bytes
        // 0x11 0x01 0x2C mean 300 characters, and `at` moves on by three.
        if (at >= tableStart || (bytes[at] & 0xF0) != 0x10 || (bytes[at] & 0x0F) > 3)
            return named(index, "has a malformed length");
        const std::size_t width = std::size_t(1) << (bytes[at] & 0x0F);
        if (width > tableStart - at - 1) return named(index, "runs past the objects");
        const uint64_t value = big(at + 1, width);
        at += 1 + width;
        // A coarse bound that makes the narrowing below lossless; read() then tests the exact
        // space.
        if (value > tableStart) return named(index, "runs past the objects");
        count = static_cast<std::size_t>(value);
        return {};
    }

    std::string reference(std::size_t at, std::size_t& index) const {
        const uint64_t value = big(at, referenceWidth);
        // Keeps later uses of the index, in the offset table and in `onPath`, within range.
        if (value >= objectCount)
            return "a reference to object " + std::to_string(value) + " of " +
                   std::to_string(objectCount);
        index = static_cast<std::size_t>(value);
        return {};
    }

    // Runs once per reference followed, not once per object, so shared objects count as often as
    // they would be copied. Eighteen arrays, each but the last naming the next one twice, already
    // make 2^18 - 1 = 262,143 elements and are refused.
    std::string countElement() { return ++elements > kPlistMaxElements ? kTooMany : std::string(); }

    // UTF-16 text (big-endian) with every surrogate paired; `key` also refuses U+0000.
    std::string utf16Problem(std::size_t index, const Object& text, bool key) const {
        for (std::size_t k = 0; k < text.count; ++k) {
            const uint64_t unit = big(text.body + 2 * k, 2);
            if (key && unit == 0) return named(index, "is a dictionary key holding U+0000");
            if (unit >= 0xDC00 && unit <= 0xDFFF) return named(index, "holds a lone surrogate");
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate at the very end gets 0 as its partner and so fails the range
                // test. After a valid pair such as D83D DE00 the extra ++k skips the low half,
                // which would otherwise be refused as lone.
                const uint64_t low = k + 1 < text.count ? big(text.body + 2 * (k + 1), 2) : 0;
                if (low < 0xDC00 || low > 0xDFFF) return named(index, "holds a lone surrogate");
                ++k;
            }
        }
        return {};
    }

    std::string key(std::size_t index) {
        Object object;
        std::string failed = read(index, object);
        if (failed.empty()) failed = countElement();
        if (!failed.empty()) return failed;
        if (object.type == Utf16) return utf16Problem(index, object, true);
        if (object.type != Ascii) return named(index, "is a dictionary key that is not text");
        // forEachDictionaryItem receives keys as C strings, so a zero byte would cut the key short
        // there. An empty key passes.
        if (std::memchr(bytes + object.body, 0, object.count))
            return named(index, "is a dictionary key holding U+0000");
        return {};
    }

    std::string visit(std::size_t index) {
        Object object;
        std::string failed = read(index, object);
        if (failed.empty()) failed = countElement();
        if (!failed.empty()) return failed;
        if (object.type == Utf16) return utf16Problem(index, object, false);
        if (object.type != Array && object.type != Dictionary) return {};
        // Only containers still open are marked, so an object may be named twice side by side; it
        // is refused only when reached from within itself.
        if (onPath[index]) return named(index, "contains itself");
        if (path.size() == kPlistMaxDepth) return kTooDeep;
        onPath[index] = true;
        path.push_back({index, object});
        return {};
    }

    // Checks the next child of the innermost open container, or closes it.
    std::string step() {
        // visit() may push onto `path` and move its elements, so `top` must not be used after that
        // call; `next` is advanced beforehand for the same reason.
        Container& top = path.back();
        if (top.next == top.object.count) {
            // Clearing the mark lets another branch of the tree refer to this container again.
            onPath[top.index] = false;
            path.pop_back();
            return {};
        }
        const std::size_t k = top.next++;
        const std::size_t body = top.object.body;
        std::size_t child = 0;
        std::string failed;
        if (top.object.type == Dictionary) {
            // A dictionary holds its key references first, then its value references. With 3
            // entries and 2-byte references, entry 1 has its key at body + 2 and its value at body
            // + (3 + 1) * 2 = body + 8.
            const std::size_t valueAt = body + (top.object.count + k) * referenceWidth;
            failed = reference(body + k * referenceWidth, child);
            if (failed.empty()) failed = key(child);
            if (failed.empty()) failed = reference(valueAt, child);
        } else {
            failed = reference(body + k * referenceWidth, child);
        }
        return failed.empty() ? visit(child) : failed;
    }

    const unsigned char* bytes;
    std::size_t size;
    std::size_t offsetWidth = 0;
    std::size_t referenceWidth = 0;
    std::size_t objectCount = 0;
    std::size_t tableStart = 0;
    std::size_t elements = 0;
    std::vector<bool> onPath;
    std::vector<Container> path;
};
}  // namespace

std::string plistStructureProblem(const unsigned char* bytes, std::size_t size) {
    if (size == 0) return "empty";
    if (size > kPlistMaxBytes)
        return "larger than " + std::to_string(kPlistMaxBytes >> 20) + " MiB";
    // Whatever lacks the binary signature is checked as XML. Empty text from either check means
    // only that these rules hold; whether the bytes form a readable list is for the parser to
    // decide.
    if (size >= 8 && std::memcmp(bytes, "bplist00", 8) == 0)
        return BinaryCheck(bytes, size).problem();
    return XmlCheck(std::string_view(reinterpret_cast<const char*>(bytes), size)).problem();
}

}  // namespace engine
