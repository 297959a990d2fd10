#pragma once

#include <optional>
#include <string>

namespace brinefall {

// Whole-text conversions for command lines and scripts: trailing junk, signs where none
// belong and non-finite values are refused rather than half-read.
std::optional<long> parseCount(const std::string& text);
std::optional<double> parseFinite(const std::string& text);

}  // namespace brinefall
