#pragma once

#include <cstddef>
#include <string>

namespace engine {
class PlistValue;
}

// Names and paths live in fixed text fields, so records stay plain values that can be copied
// around. A text that does not fit is cut (at a byte boundary) and reported, never overrun.
constexpr std::size_t kNameFieldSize = 64;
constexpr std::size_t kPathFieldSize = 128;

// `source` names the configuration value the text came from, for the report.
void copyFixedText(char* field, std::size_t fieldSize, const std::string& text,
                   const engine::PlistValue* source);

template <std::size_t N>
void copyFixedText(char (&field)[N], const std::string& text, const engine::PlistValue* source) {
    copyFixedText(field, N, text, source);
}
