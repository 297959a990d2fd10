#pragma once

#include <cstddef>

namespace engine {

// The largest file each reader takes, checked before reading, far above every shipped file
// and low enough that a hostile one cannot exhaust memory. (Property lists have theirs in
// the reader.)
// A 4096 x 4096 RGBA picture stored without compression, the largest texture we decode.
constexpr std::size_t kPictureMaxBytes = std::size_t(64) << 20;
// A bitmap font's text: a line per glyph for every character of the basic plane, with room.
constexpr std::size_t kFontMaxBytes = std::size_t(8) << 20;
// Ten minutes of CD-quality WAV music; effects are decoded whole, so this bounds them too.
constexpr std::size_t kSoundMaxBytes = std::size_t(100) << 20;

}  // namespace engine
