/*
 * Pins down UTF-8 decoding and encoding. The single-step decoder reports a code point, a length
 * and a valid flag for the bytes at an offset, and a caller moves on by that length. The
 * whole-string decoder must give the same code points, and whatever the encoder writes must decode
 * back to its input.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/text/Utf8.h"

using engine::appendUtf8;
using engine::codePointsOfUtf8;
using engine::decodeUtf8At;

namespace {
// (code point, valid) for each step of decoding.
std::vector<std::pair<uint32_t, bool>> steps(const std::string& text) {
    std::vector<std::pair<uint32_t, bool>> out;
    // The step comes from the decoder, so even an invalid byte must report a length of at least 1
    // or this loop would not end.
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Sequence sequence = decodeUtf8At(text, i);
        out.emplace_back(sequence.codePoint, sequence.valid);
        i += sequence.length;
    }
    return out;
}
}  // namespace

TEST(Utf8, ValidSequencesDecodeAndEverythingElseIsOneInvalidByte) {
    const struct {
        const char* name;
        // A NUL needs the string constructor that takes a length; from a plain literal the text
        // would stop before it.
        std::string text;
        // An invalid byte stands for itself and decoding resumes at the next one: E2 28 A1 gives
        // E2 invalid, "(" valid, A1 invalid. C0 AF is refused because it would spell 0x2F, which
        // fits in one byte.
        std::vector<std::pair<uint32_t, bool>> expected;
    } cases[] = {
        {"ASCII and NUL", std::string("A\0", 2), {{0x41, true}, {0, true}}},
        {"two bytes", "\xC3\xA9", {{0xE9, true}}},
        {"three bytes", "\xE2\x82\xAC", {{0x20AC, true}}},
        {"four bytes", "\xF0\x9F\x90\x9F", {{0x1F41F, true}}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {{0x10FFFF, true}}},
        {"beyond U+10FFFF",
         "\xF4\x90\x80\x80",
         {{0xF4, false}, {0x90, false}, {0x80, false}, {0x80, false}}},
        {"overlong two bytes", "\xC0\xAF", {{0xC0, false}, {0xAF, false}}},
        {"overlong three bytes", "\xE0\x80\xAF", {{0xE0, false}, {0x80, false}, {0xAF, false}}},
        {"a surrogate", "\xED\xA0\x80", {{0xED, false}, {0xA0, false}, {0x80, false}}},
        {"cut short", "a\xE2\x82", {{'a', true}, {0xE2, false}, {0x82, false}}},
        {"a stray continuation", "\x80z", {{0x80, false}, {'z', true}}},
        {"a broken continuation", "\xE2(\xA1", {{0xE2, false}, {'(', true}, {0xA1, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(steps(c.text), c.expected);
        std::vector<uint32_t> points;
        for (const auto& step : c.expected) points.push_back(step.first);
        // The flag is lost here: a stray byte 0x80 and a real U+0080 both come out as 0x80.
        EXPECT_EQ(codePointsOfUtf8(c.text), points);
    }
}

TEST(Utf8, EncodingReadsBackAtEveryLength) {
    // These are the first and last values of each encoded length: up to 0x7F takes one byte, up to
    // 0x7FF two, up to 0xFFFF three, and the rest four.
    for (uint32_t point : {0x0u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        appendUtf8(text, point);
        EXPECT_EQ(codePointsOfUtf8(text), std::vector<uint32_t>{point}) << point;
        EXPECT_TRUE(decodeUtf8At(text, 0).valid) << point;
        EXPECT_EQ(decodeUtf8At(text, 0).length, text.size()) << point;
    }
}
