#pragma once

#include <string>

// Whether an asset file holds what the game will decode from it, read through the engine's
// own readers: each answer is empty when the game can use the file, or else what is wrong.
namespace AssetDecodeCheck {

// A picture the game opens as a texture: decoded whole, as the game does.
std::string picture(const std::string& fullPath);
// A bitmap font (`path` as the game names it, for its pages' lookup) that must have a glyph,
// on a page picture that decodes, for each character of `shown`.
std::string font(const std::string& path, const std::string& fullPath, const std::string& shown);
// A sound: within the size the engine plays and of a container the mixer reads, as far as
// its header.
std::string sound(const std::string& fullPath);

}  // namespace AssetDecodeCheck
