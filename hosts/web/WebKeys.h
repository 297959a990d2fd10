#pragma once

#include <string>

namespace brinefall {

// A browser key (KeyboardEvent.key) by the name scripts and the desktop give it: "left",
// "space", "return", "back" for Escape, letters in lower case, "minus", "leftbracket", ...;
// empty for a key the game and the sound keys do not know.
std::string hostKeyName(const std::string& browserKey);

}  // namespace brinefall
