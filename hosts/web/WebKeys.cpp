/*
 * Translates browser key names through a fixed table first, then accepts single ASCII letters.
 */
#include "hosts/web/WebKeys.h"

#include <cctype>
#include <utility>

namespace brinefall {

std::string hostKeyName(const std::string& browserKey) {
    // "+" and "=" share a name, so that key works with or without Shift.
    static const std::pair<const char*, const char*> named[] = {
        {"ArrowUp", "up"},     {"ArrowDown", "down"},
        {"ArrowLeft", "left"}, {"ArrowRight", "right"},
        {" ", "space"},        {"Enter", "return"},
        {"Escape", "back"},    {"Backspace", "backspace"},
        {"-", "minus"},        {"=", "equals"},
        {"+", "equals"},       {"[", "leftbracket"},
        {"]", "rightbracket"},
    };
    for (const auto& [browser, host] : named)
        if (browserKey == browser) return host;
    // "A" gives "a", while "5" and longer names such as "F11" fall through to the empty result.
    if (browserKey.size() == 1 && std::isalpha(static_cast<unsigned char>(browserKey[0])))
        return std::string(
            1, static_cast<char>(std::tolower(static_cast<unsigned char>(browserKey[0]))));
    return "";
}

}  // namespace brinefall
