/*
 * Both readers pass the text to the engine's conversions; parseCount then also checks the range.
 */
#include "hosts/desktop/TextNumbers.h"

#include <limits>

#include "engine/files/TextConversions.h"

namespace brinefall {

std::optional<long> parseCount(const std::string& text) {
    const auto value = engine::parseInteger(text);
    // The upper bound matters where long is narrower than the parsed integer.
    if (!value || *value < 0 || *value > std::numeric_limits<long>::max()) return std::nullopt;
    return static_cast<long>(*value);
}

std::optional<double> parseFinite(const std::string& text) { return engine::parseReal(text); }

}  // namespace brinefall
