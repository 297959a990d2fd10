#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Bounds on property lists from outside. Every real file lies far inside them (the largest
// shipped list is 33 KB, about 2,000 values, four levels deep); they keep a hostile file
// from exhausting the stack (libplist reads, copies and frees trees recursively) or memory
// (objects a binary list shares are copied once per reference when read).
constexpr std::size_t kPlistMaxBytes = std::size_t(8) << 20;
constexpr std::size_t kPlistMaxDepth = 64;
constexpr std::size_t kPlistMaxElements = 250000;

// Checks bytes before libplist walks them: the size; the nesting depth and number of
// elements; for the binary form also the trailer, offset table, object markers and lengths,
// references (in range, no object inside itself), and dictionary keys (text, no U+0000,
// UTF-16 without lone surrogates). Answers what is wrong, or empty text.
std::string plistStructureProblem(const unsigned char* bytes, std::size_t size);

}  // namespace engine
