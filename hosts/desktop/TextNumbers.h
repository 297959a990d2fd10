#pragma once

#include <optional>
#include <string>

namespace brinefall {

// The runner's readings of command-line and script words, on the engine's whole-text number
// conversions: trailing junk and non-finite values are refused rather than half-read.
std::optional<long> parseCount(const std::string& text);  // 0 or more
std::optional<double> parseFinite(const std::string& text);

}  // namespace brinefall
