#pragma once

#include <string>

#include "hosts/common/DesktopSettings.h"

namespace brinefall {

// Sets the engine's volumes from the player's sound settings (silent while muted).
void applySound(const DesktopSettings& settings);

// M mutes and unmutes; - and = (or the keypad's - and +) lower and raise the music, [ and ]
// the effects, a tenth at a time. The choice is applied, saved and logged. False for any
// other key.
bool handleSoundKey(const std::string& hostKey);

}  // namespace brinefall
