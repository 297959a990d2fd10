#include "engine/files/TextConversions.h"

#include <locale.h>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The smallest subnormal double has this many digits after the point.
constexpr int kMostFractionDigits = 1074;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipSpace(const char* s) {
    while (isSpace(*s)) ++s;
    return s;
}

const char* skipDigits(const char* s) {
    while (isDigit(*s)) ++s;
    return s;
}

// End of the decimal integer at `s` (sign, digits), or `s` itself when there is none.
const char* integerEnd(const char* s) {
    const char* digits = *s == '+' || *s == '-' ? s + 1 : s;
    const char* end = skipDigits(digits);
    return end == digits ? s : end;
}

// End of the decimal floating-point number at `s` (sign, digits, point, exponent), or `s`
// itself when there is none. Hexadecimal, infinity and NaN spellings are not decimal.
const char* decimalEnd(const char* s) {
    const char* p = s;
    if (*p == '+' || *p == '-') ++p;
    const char* mantissa = p;
    p = skipDigits(p);
    bool digits = p != mantissa;
    if (*p == '.') {
        const char* fraction = p + 1;
        const char* after = skipDigits(fraction);
        if (digits || after != fraction) {
            digits = true;
            p = after;
        }
    }
    if (!digits) return s;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        if (isDigit(*exponent)) p = skipDigits(exponent);
    }
    return p;
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Reads the number starting at `s` (no white space skipped); `end` is set past it, or to `s`
// when there is no number.
double readDecimal(const char* s, const char** end) {
    *end = decimalEnd(s);
    if (*end == s) return 0.0;
    const std::string number(s, *end);
    return strtod_l(number.c_str(), nullptr, cLocale());
}

// The parsers below chain: each takes the position to read at, or null after an earlier
// mismatch, and answers the position after what it read, or null.
const char* expect(const char* s, char wanted) {
    if (!s) return nullptr;
    s = skipSpace(s);
    return *s == wanted ? s + 1 : nullptr;
}

const char* readNumber(const char* s, double& value) {
    if (!s) return nullptr;
    s = skipSpace(s);
    const char* end = nullptr;
    value = readDecimal(s, &end);
    return end == s ? nullptr : end;
}

// "{a,b}"
const char* readPair(const char* s, double& first, double& second) {
    s = readNumber(expect(s, '{'), first);
    return expect(readNumber(expect(s, ','), second), '}');
}

bool atEnd(const char* s) { return s && *skipSpace(s) == '\0'; }

template <typename T>
T valueOrZeros(const std::optional<T>& value, const char* what, const std::string& text) {
    if (value) return *value;
    log("malformed %s text \"%s\", using zeros", what, text.c_str());
    return T();
}
}  // namespace

int intFromText(const std::string& text) {
    const char* p = skipSpace(text.c_str());
    const bool negative = *p == '-';
    const char* end = integerEnd(p);
    if (*p == '+' || *p == '-') ++p;
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; p < end && magnitude < limit; ++p) magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > limit) magnitude = limit;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

double doubleFromText(const std::string& text) {
    const char* end = nullptr;
    return readDecimal(skipSpace(text.c_str()), &end);
}

bool flagFromText(const std::string& text) { return intFromText(text) != 0; }

std::optional<long long> parseInteger(std::string_view text) {
    const std::string number(text);
    const char* begin = number.c_str();
    const char* end = integerEnd(begin);
    if (end == begin || *end != '\0') return std::nullopt;
    // from_chars takes a minus sign but no plus.
    long long value = 0;
    const auto result = std::from_chars(*begin == '+' ? begin + 1 : begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text) {
    const std::string number(text);
    const char* end = nullptr;
    const double value = readDecimal(number.c_str(), &end);
    if (end == number.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Vec2> parsePoint(const std::string& text) {
    double x = 0.0, y = 0.0;
    if (!atEnd(readPair(text.c_str(), x, y))) return std::nullopt;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

std::optional<Size> parseSize(const std::string& text) {
    const auto pair = parsePoint(text);
    if (!pair) return std::nullopt;
    return Size(pair->x, pair->y);
}

std::optional<Rect> parseRect(const std::string& text) {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    const char* s = readPair(expect(text.c_str(), '{'), x, y);
    s = expect(readPair(expect(s, ','), width, height), '}');
    if (!atEnd(s)) return std::nullopt;
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
}

Vec2 pointFromText(const std::string& text) {
    return valueOrZeros(parsePoint(text), "point", text);
}

Size sizeFromText(const std::string& text) { return valueOrZeros(parseSize(text), "size", text); }

Rect rectFromText(const std::string& text) {
    return valueOrZeros(parseRect(text), "rectangle", text);
}

namespace {
// The fewest digits of `format`'s precision, from `least` to `most`, that read back as the same
// value. snprintf follows the process's numeric locale; in the C locale the point stays a point.
std::string fewestDigits(const char* format, int least, int most, double value) {
    const locale_t previous = uselocale(cLocale());
    std::string text;
    for (int digits = least; digits <= most; ++digits) {
        text.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, digits, value)));
        std::snprintf(text.data(), text.size() + 1, format, digits, value);
        if (doubleFromText(text) == value) break;
    }
    uselocale(previous);
    return text;
}
}  // namespace

// Not std::to_chars: the browser build's C++ library has no floating-point form of it.
std::string textFromDouble(double value) {
    if (!std::isfinite(value)) return std::to_string(value);
    return fewestDigits("%.*f", 0, kMostFractionDigits, value);
}

std::string shortTextFromDouble(double value) {
    if (!std::isfinite(value)) return std::to_string(value);
    // Seventeen significant digits tell every double apart.
    return fewestDigits("%.*g", 1, 17, value);
}

}  // namespace engine
