/*
 * Rewrites the integers in an XML property list that libplist would take for octal or hexadecimal.
 * One pass goes from tag to tag, copying the untouched stretches between rewritten elements, and
 * the input itself is never changed. It searches plain text and does not parse the XML.
 */
#include "PlistIntegerText.h"

#include <string>
#include <string_view>

namespace engine {

namespace {
constexpr std::string_view kOpen = "<integer>";
constexpr std::string_view kClose = "</integer>";

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the digits of `text` start (after white space and a sign), when the first of them
// is a zero followed by anything: the forms libplist would not read as decimal.
std::size_t nonDecimalDigits(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // A lone "0", also with white space after it, is already decimal and stays as it is.
    const bool leadingZero = at + 1 < text.size() && text[at] == '0' && !isSpace(text[at + 1]);
    return leadingZero ? at : std::string_view::npos;
}

// "-0150" -> "-150", "0x10" -> "0", "007" -> "7".
std::string decimalText(std::string_view text, std::size_t digits) {
    std::string sign;
    // Only a minus is kept; a plus is dropped.
    if (digits > 0 && text[digits - 1] == '-') sign = "-";
    std::size_t end = digits;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::size_t first = digits;
    while (first + 1 < end && text[first] == '0') ++first;
    return sign + std::string(text.substr(first, end - first));
}
}  // namespace

std::optional<std::vector<unsigned char>> withDecimalIntegers(
    const std::vector<unsigned char>& bytes, IntegerText mode) {
    const std::string_view xml(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Binary property lists start with these bytes and hold no tags to rewrite.
    if (xml.substr(0, 6) == "bplist") return std::nullopt;
    std::string rewritten;
    std::size_t copied = 0;
    for (std::size_t open = xml.find(kOpen); open != std::string_view::npos;
         open = xml.find(kOpen, open + kOpen.size())) {
        const std::size_t textAt = open + kOpen.size();
        const std::size_t close = xml.find(kClose, textAt);
        if (close == std::string_view::npos) break;
        const std::string_view text = xml.substr(textAt, close - textAt);
        const std::size_t digits = nonDecimalDigits(text);
        // Nothing is copied yet; this element goes out with the next stretch or the tail.
        if (digits == std::string_view::npos) continue;
        rewritten.append(xml.substr(copied, open - copied));
        if (mode == IntegerText::KeepWritten) {
            rewritten.append("<string>").append(text).append("</string>");
        } else {
            rewritten.append(kOpen).append(decimalText(text, digits)).append(kClose);
        }
        copied = close + kClose.size();
    }
    // Each rewrite moves `copied` past a closing tag, so zero means that none took place.
    if (copied == 0) return std::nullopt;
    rewritten.append(xml.substr(copied));
    return std::vector<unsigned char>(rewritten.begin(), rewritten.end());
}

}  // namespace engine
