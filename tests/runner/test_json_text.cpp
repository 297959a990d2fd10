/*
 * Checks the JSON text written for strings and for event lines, character by character, since
 * readers may depend on the exact form.
 */
#include <gtest/gtest.h>

#include <limits>

#include "hosts/common/JsonText.h"

namespace {

using brinefall::eventLine;
using brinefall::jsonString;

TEST(JsonText, StringsAreEscaped) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc\r", R"("a\nb\tc\r")"},
        {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},
        {"bad \xff byte", R"("bad \ufffd byte")"},
        {"cut \xe2\x82", R"("cut \ufffd\ufffd")"},
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xed\xa0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

TEST(JsonText, EventLineKeepsFieldOrderAndNumbers) {
    EXPECT_EQ(
        eventLine(7, "music_play",
                  {engine::textField("path", "Sounds/a.ogg"), engine::numberField("loop", 1)}),
        R"({"frame":7,"event":"music_play","path":"Sounds/a.ogg","loop":1})");
    // JSON has no way to write infinity, so the number becomes null and the line stays readable.
    EXPECT_EQ(eventLine(0, "x",
                        {engine::numberField("n", std::numeric_limits<double>::infinity()),
                         engine::numberField("m", -0.25)}),
              R"({"frame":0,"event":"x","n":null,"m":-0.25})");
}

}  // namespace
