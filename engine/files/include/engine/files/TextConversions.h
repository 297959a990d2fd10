#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine {

// Conversions of configuration text, C-library style and independent of the process locale:
// leading white space is skipped, then the longest leading decimal number is taken; text
// without one gives 0.
int intFromText(const std::string& text);  // out of range clamps to the int range
double doubleFromText(const std::string& text);
bool flagFromText(const std::string& text);  // an integer; non-zero is true

// Whole-text conversions, for values that must be exactly one number (font fields, command
// lines, scripts): no white space or other text around it, no hexadecimal, infinity or NaN.
// Out of range gives nothing.
std::optional<long long> parseInteger(std::string_view text);  // optional sign, then digits
std::optional<double> parseReal(std::string_view text);        // decimal; finite only

// "{x,y}", "{w,h}" and "{{x,y},{w,h}}", white space allowed around every part; nothing when
// malformed.
std::optional<Vec2> parsePoint(const std::string& text);
std::optional<Size> parseSize(const std::string& text);
std::optional<Rect> parseRect(const std::string& text);
// The same, giving zeros and a log line quoting malformed text.
Vec2 pointFromText(const std::string& text);
Size sizeFromText(const std::string& text);
Rect rectFromText(const std::string& text);

// The shortest decimal text without an exponent that reads back as exactly `value`, so that
// the integer conversion of a whole number's text gives that number ("100000", never
// "1e+05"). Not-finite values give "inf", "-inf" or "nan".
std::string textFromDouble(double value);
// The same value in the fewest significant digits, with an exponent where that is shorter.
std::string shortTextFromDouble(double value);

}  // namespace engine
