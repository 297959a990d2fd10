/*
 * Builds event-log lines as JSON text by hand. Strings are walked one UTF-8 sequence at a time,
 * and only single-byte characters can need escaping. Numbers arrive as text and are copied digit
 * for digit once they fit JSON's grammar, so nothing is rounded on the way.
 */
#include "hosts/common/JsonText.h"

#include <cstdio>
#include <regex>

#include "engine/text/Utf8.h"

namespace brinefall {

namespace {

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
    // The whole text must match, so "007", "+1", "1." and "nan" are refused. The pattern is built
    // once, on first use.
    static const std::regex number(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
    return std::regex_match(text, number);
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence sequence = engine::decodeUtf8At(text, i);
        if (!sequence.valid) {
            out += "\\ufffd";
        } else if (sequence.length == 1) {
            appendEscaped(out, static_cast<unsigned char>(text[i]));
        } else {
            out.append(text, i, sequence.length);
        }
        // Invalid sequences advance by their length too, so the loop relies on the decoder
        // reporting at least 1.
        i += sequence.length;
    }
    return out + "\"";
}

std::string eventLine(long frame, const std::string& event,
                      const std::vector<engine::EventField>& fields) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"event\":" + jsonString(event);
    for (const auto& field : fields) {
        line += "," + jsonString(field.key) + ":";
        if (!field.isNumber)
            line += jsonString(field.value);
        else
            line += isJsonNumber(field.value) ? field.value : "null";
    }
    return line + "}";
}

}  // namespace brinefall
