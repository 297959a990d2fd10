#include "engine/text/Utf8.h"

namespace engine {

namespace {
// Bytes of the sequence a lead byte starts, or 0 when it starts none (a continuation byte,
// or a lead of an overlong two-byte form or of a value beyond U+10FFFF).
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The range the second byte must lie in: narrower after the leads whose full range would
// admit overlong forms, surrogates or values beyond U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0;
        case 0xED:
            return second <= 0x9F;
        case 0xF0:
            return second >= 0x90;
        case 0xF4:
            return second <= 0x8F;
        default:
            return true;
    }
}
}  // namespace

Utf8Sequence decodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    Utf8Sequence invalid{lead, 1, false};
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || text.size() - at < length) return invalid;
    if (length == 1) return {lead, 1, true};
    if (!secondByteFits(lead, byte(1))) return invalid;
    uint32_t point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return invalid;
        point = (point << 6) | (byte(k) & 0x3F);
    }
    return {point, length, true};
}

std::vector<uint32_t> codePointsOfUtf8(std::string_view text) {
    std::vector<uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Sequence sequence = decodeUtf8At(text, i);
        points.push_back(sequence.codePoint);
        i += sequence.length;
    }
    return points;
}

void appendUtf8(std::string& out, uint32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace engine
