#pragma once

#include <string>

namespace brinefall {

// Bytes as lower-case hexadecimal, two digits a byte.
std::string hexEncode(const std::string& bytes);
// False, leaving `bytes` unspecified, when `text` is not an even run of hexadecimal digits.
bool hexDecode(const std::string& text, std::string& bytes);

}  // namespace brinefall
