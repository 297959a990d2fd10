/*
 * Pins how property list text turns into numbers, flags, points, sizes and rectangles, and how a
 * double turns back into text. The lenient readers take the number that leads the text and answer
 * zero when there is none, while parseInteger and parseReal refuse a text unless all of it is a
 * number. Points and rectangles follow a third rule: malformed text gives zeros and a log message
 * quoting it.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>

#include "engine/files/TextConversions.h"
#include "tests/support/LogCapture.h"

using namespace engine;

// Blanks and one sign may lead, and reading stops at the first character that is not a digit, so
// "1e3" gives 1 and "0x10" gives 0. Values outside int clamp to its nearest end instead of
// wrapping.
TEST(TextConversions, IntegerTakesTheLeadingDecimalInteger) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"150 coins", 150},
        {"  42", 42},
        {"\t\n7", 7},
        {"-3.7", -3},
        {"2.5", 2},
        {"abc", 0},
        {"", 0},
        {"+7", 7},
        {"0x10", 0},
        {"- 5", 0},
        {"007", 7},
        {"1e3", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(intFromText(c.text), c.expected) << '"' << c.text << '"';
}

// An exponent without digits is dropped, so "1e+" still gives 1.0. The words "inf" and "nan" count
// as no number.
TEST(TextConversions, RealTakesTheLeadingDecimalNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1e3", 1000.0},    {"  2.5", 2.5}, {"-3.7", -3.7}, {".5", 0.5},  {"5.", 5.0},
        {"12.9 m/s", 12.9}, {"1e", 1.0},    {"1e+", 1.0},   {"abc", 0.0}, {"", 0.0},
        {"0x10", 0.0},      {"inf", 0.0},   {"nan", 0.0},   {".", 0.0},   {"+.25e1", 2.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doubleFromText(c.text), c.expected) << '"' << c.text << '"';
    }
    // Overflow becomes infinity here, where intFromText clamps.
    EXPECT_TRUE(std::isinf(doubleFromText("1e999")));
}

TEST(TextConversions, RealIgnoresTheProcessLocale) {
    // A null locale argument queries without changing anything. The answer is copied because a
    // later setlocale call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_EQ(doubleFromText("2.5"), 2.5);
    EXPECT_EQ(textFromDouble(2.5), "2.5");
    // The checks above don't end the test when they fail, so the old locale comes back either way
    // and later tests don't inherit the decimal comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// The flag follows the integer reading: "0.9" is cut to 0 and so is false, as is a word such as
// "yes".
TEST(TextConversions, FlagIsANonZeroInteger) {
    EXPECT_TRUE(flagFromText("1"));
    EXPECT_TRUE(flagFromText("2"));
    EXPECT_TRUE(flagFromText("-1"));
    EXPECT_FALSE(flagFromText("0"));
    EXPECT_FALSE(flagFromText(""));
    EXPECT_FALSE(flagFromText("yes"));
    EXPECT_FALSE(flagFromText("0.9"));
}

TEST(TextConversions, PointsSizesAndRectangles) {
    EXPECT_EQ(pointFromText("{0.25,0.8}"), Vec2(0.25f, 0.8f));
    EXPECT_EQ(pointFromText("{ 1 , 1 }"), Vec2(1, 1));
    EXPECT_EQ(pointFromText(" {-2,3e1} "), Vec2(-2, 30));
    EXPECT_EQ(sizeFromText("{10,8}"), Size(10, 8));
    EXPECT_EQ(rectFromText("{{8,0},{4,6}}"), Rect(8, 0, 4, 6));
    EXPECT_EQ(rectFromText("{ { 1 , 2 } , { 3 , 4 } }"), Rect(1, 2, 3, 4));
}

TEST(TextConversions, MalformedPositionsGiveZerosAndQuoteTheText) {
    for (const char* text : {"{1,}", "{,1}", "1,1", "{1,1", "{1;1}", "{1,1}x", "", "{a,b}"}) {
        LogCapture log;
        EXPECT_EQ(pointFromText(text), Vec2()) << text;
        EXPECT_TRUE(log.has({"malformed point", std::string("\"") + text + "\""})) << text;
    }
    LogCapture log;
    // One short pair voids the whole rectangle; the readable {1,2} is not kept.
    EXPECT_EQ(rectFromText("{{1,2},{3}}"), Rect());
    EXPECT_TRUE(log.has({"malformed rectangle", "{{1,2},{3}}"}));
}

TEST(TextConversions, ShortestRealTextReadsBackExactly) {
    for (double value : {0.1, 1000.0, -3.7, 1e20, static_cast<double>(12.9f), 16777216.0, DBL_MAX,
                         -DBL_MAX, DBL_MIN, DBL_TRUE_MIN}) {
        const std::string text = textFromDouble(value);
        EXPECT_EQ(doubleFromText(text), value) << text;
        // Plain digits matter to the integer reader, which stops at an exponent: "1e20" would read
        // as 1.
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    }
    EXPECT_EQ(textFromDouble(0.25), "0.25");
    EXPECT_EQ(textFromDouble(1000.0), "1000");
    EXPECT_EQ(textFromDouble(100000.0), "100000");
    EXPECT_EQ(textFromDouble(1e-7), "0.0000001");
}

// The two parsers can differ on one text: 9223372036854775808 is one past LLONG_MAX, so it has no
// integer but is an exact real. "1e999" is refused here, though doubleFromText makes it infinity.
TEST(TextConversions, WholeTextNumbersRefuseAnythingElse) {
    const struct {
        const char* text;
        std::optional<long long> integer;
        std::optional<double> real;
    } cases[] = {
        {"42", 42, 42.0},
        {"+7", 7, 7.0},
        {"-0", 0, -0.0},
        {"-9223372036854775808", LLONG_MIN, -9223372036854775808.0},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
        {"2.5", std::nullopt, 2.5},
        {".5", std::nullopt, 0.5},
        {"-1e3", std::nullopt, -1000.0},
        {"1e999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"2,5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(parseReal(c.text), c.real) << '"' << c.text << '"';
    }
}
