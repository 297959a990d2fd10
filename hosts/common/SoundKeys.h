#pragma once

#include <optional>
#include <string>

#include "hosts/common/DesktopSettings.h"

namespace brinefall {

// Sets the engine's volumes from the player's sound settings (silent while muted).
void applySound(const DesktopSettings& settings);

// M mutes and unmutes; - and = (or the keypad's - and +) lower and raise the music, [ and ]
// the effects, a tenth at a time. The choice is applied, saved and logged, and answered with
// the note the player sees ("Muted", "Sound on", "Music 60 %", "Effects 40 %"). Nothing for
// any other key.
std::optional<std::string> handleSoundKey(const std::string& hostKey);

}  // namespace brinefall
