#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One step of UTF-8 decoding.
struct Utf8Sequence {
    uint32_t codePoint = 0;  // the lead byte's value when the sequence is not valid
    std::size_t length = 1;  // bytes taken: the sequence's, or 1 when it is not valid
    bool valid = false;
};

// Decodes the sequence starting at `at` (inside `text`). Valid means complete, in its
// shortest form, not a surrogate and at most U+10FFFF.
Utf8Sequence decodeUtf8At(std::string_view text, std::size_t at);

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> codePointsOfUtf8(std::string_view text);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace engine
