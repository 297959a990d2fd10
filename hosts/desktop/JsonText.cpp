/*
 * Turns events into one-line JSON objects. An event's name, its keys and its text values all pass
 * through one quoting routine, which walks the bytes one UTF-8 sequence at a time and so yields
 * valid JSON even from broken text. Number values are checked against JSON's grammar and written
 * bare. The line comes back without a newline at its end.
 */
#include "hosts/desktop/JsonText.h"

#include <cstdio>
#include <regex>

namespace brinefall {

namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0 when it is not one.
std::size_t utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the text counts as invalid, and this test keeps the reads
    // below inside the string.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong three- and four-byte forms, surrogates and values above U+10FFFF.
    const unsigned char second = length > 1 ? byte(i + 1) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out += escaped;
    } else {
        out += static_cast<char>(c);
    }
}

bool isJsonNumber(const std::string& text) {
    // JSON allows no leading plus, no leading zero and no bare point, so "+1", "01", ".5" and
    // "nan" all fail.
    static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
    return std::regex_match(text, number);
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = utf8Length(text, i);
        if (length == 1) {
            appendEscaped(out, static_cast<unsigned char>(text[i]));
        } else if (length > 1) {
            out.append(text, i, length);
        } else {
            out += "\\ufffd";
            length = 1;
        }
        i += length;
    }
    return out + "\"";
}

std::string eventLine(long frame, const std::string& event,
                      const std::vector<engine::EventField>& fields) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"event\":" + jsonString(event);
    for (const auto& field : fields) {
        line += "," + jsonString(field.key) + ":";
        // A number that JSON cannot express, such as nan or inf, becomes null, so that the line
        // still parses.
        if (!field.isNumber)
            line += jsonString(field.value);
        else
            line += isJsonNumber(field.value) ? field.value : "null";
    }
    return line + "}";
}

}  // namespace brinefall
