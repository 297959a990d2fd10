#pragma once

#include <optional>
#include <vector>

namespace engine {

// libplist reads <integer> text with a leading zero as octal and "0x..." as hexadecimal,
// while our integers are decimal, as text values already read ("0150" is 150 everywhere).
enum class IntegerText {
    // <integer>0150</integer> becomes <string>0150</string>: the text stays as written for
    // the decimal conversions and for the checker to see.
    KeepWritten,
    // <integer>0150</integer> becomes <integer>150</integer>: the leading decimal digits.
    Decimal,
};

// The XML bytes with every <integer> whose text starts with a zero followed by more
// (after white space and a sign) rewritten as `mode` says; nothing when no integer needs it
// or the bytes are not XML.
std::optional<std::vector<unsigned char>> withDecimalIntegers(
    const std::vector<unsigned char>& bytes, IntegerText mode);

}  // namespace engine
