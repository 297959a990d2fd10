#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One value of a flat dictionary of numbers.
struct PlistScalar {
    std::string key;
    bool isInteger = false;
    double real = 0.0;
    int64_t integer = 0;
};

// The XML property list of a dictionary of numbers, in the layout libplist writes. Ours
// because libplist's writer is undefined for reals beyond the 64-bit integer range: every
// double, infinities and NaN included, is written in a form libplist reads back.
std::string scalarDictionaryXml(const std::vector<PlistScalar>& values);

}  // namespace engine
