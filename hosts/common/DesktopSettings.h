#pragma once

namespace brinefall {

// The desktop player's own choices, kept in the game's settings store beside its progress
// (so a replay file carries them too): fullscreen, pausing when the window loses the focus,
// and sound.
struct DesktopSettings {
    bool fullscreen = false;
    bool pauseOnFocusLoss = true;
    bool muted = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    // From the store; values out of range are brought back into it.
    static DesktopSettings load();
    // Into the store, written to disk at once.
    void save() const;
};

}  // namespace brinefall
