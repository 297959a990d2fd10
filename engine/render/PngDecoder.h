#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    std::vector<uint8_t> rgba;  // 8-bit RGBA, rows top-down, straight alpha
    int width = 0;
    int height = 0;
};

// Decodes a PNG file (full path) of at most `maxSide` pixels a side. The header is checked
// against the limit and against the amount of data the file holds before any pixel memory
// is taken, so a small damaged file cannot make us allocate a huge picture. On failure logs
// the path and the reason.
std::optional<DecodedPicture> decodePngFile(const std::string& fullPath, int maxSide);
// The same without a word in the log, for threads other than the game's: none on failure,
// and the caller decodes again where the failure can be told.
std::optional<DecodedPicture> decodePngFileQuietly(const std::string& fullPath, int maxSide);

}  // namespace engine
