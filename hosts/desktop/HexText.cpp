/*
 * Converts bytes to hexadecimal text, high digit first, and back; the decoder takes letters of
 * either case, and an empty string converts to an empty one both ways.
 */
#include "hosts/desktop/HexText.h"

namespace brinefall {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string hexEncode(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Taken as unsigned: a byte from 0x80 up could be negative as a plain char, and its shifted
    // value would index before the table.
    for (unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

bool hexDecode(const std::string& text, std::string& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digitValue(text[i]);
        const int low = digitValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // "f0" gives 15 * 16 + 0 = 240.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return true;
}

}  // namespace brinefall
