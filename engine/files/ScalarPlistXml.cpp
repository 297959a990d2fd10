/*
 * Writes a flat list of keyed numbers as the text of an XML property list with a dictionary at its
 * root. Entries keep the order of the vector, and a repeated key is written again each time. Only
 * keys are escaped, since the number texts contain no XML special characters.
 */
#include "ScalarPlistXml.h"

#include <cmath>

#include "engine/files/TextConversions.h"

namespace engine {

namespace {
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Going through the source once keeps the '&' of an inserted entity from being escaped again.
    // Quotes may stay as they are, because the result is used as element content, not in an
    // attribute.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The fewest digits that read back as the same double, in the spellings libplist reads.
std::string realText(double value) {
    // Not-a-number and the infinities have no digits, so they are settled before the shortest-text
    // conversion.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
    return shortTextFromDouble(value);
}
}  // namespace

std::string scalarDictionaryXml(const std::vector<PlistScalar>& values) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const PlistScalar& value : values) {
        xml += "\t<key>" + escaped(value.key) + "</key>\n";
        xml += value.isInteger ? "\t<integer>" + std::to_string(value.integer) + "</integer>\n"
                               : "\t<real>" + realText(value.real) + "</real>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

}  // namespace engine
