/*
 * Translates host key names to game keys through one fixed table. Several names may share a game
 * key, so keyboard, mouse and controller reach the game alike, and an unlisted name gives no key.
 */
#include "hosts/common/GameKeys.h"

#include <utility>

namespace brinefall {

std::optional<engine::Key> gameKeyFor(const std::string& hostKey) {
    using engine::Key;
    // Built once, on the first call. The names must match those the hosts emit, such as "pad_a",
    // character for character.
    static const std::pair<const char*, Key> table[] = {
        {"up", Key::Up},
        {"w", Key::Up},
        {"pad_dpup", Key::Up},
        {"stick_up", Key::Up},
        {"down", Key::Down},
        {"s", Key::Down},
        {"pad_dpdown", Key::Down},
        {"stick_down", Key::Down},
        {"left", Key::Left},
        {"a", Key::Left},
        {"pad_dpleft", Key::Left},
        {"stick_left", Key::Left},
        {"right", Key::Right},
        {"d", Key::Right},
        {"pad_dpright", Key::Right},
        {"stick_right", Key::Right},
        {"space", Key::Accept},
        {"return", Key::Accept},
        {"keypad_enter", Key::Accept},
        {"pad_a", Key::Accept},
        {"pad_righttrigger", Key::Accept},
        {"mouse_right", Key::Fire},
        {"back", Key::Back},
        {"backspace", Key::Back},
        {"pad_b", Key::Back},
        {"p", Key::Pause},
        {"pad_start", Key::Pause},
    };
    // The comparison is by content, since hostKey is a std::string, and is case-sensitive: "w"
    // steers up, "W" finds nothing.
    for (const auto& [name, key] : table)
        if (hostKey == name) return key;
    return std::nullopt;
}

}  // namespace brinefall
