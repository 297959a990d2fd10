/*
 * Maps the desktop choices to five keys of the shared settings store and back. Loading and saving
 * must use the same keys and encodings: switches are integers, volumes are floats. Only loading
 * corrects volumes; saving writes them as they stand.
 */
#include "hosts/common/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/files/UserDefault.h"

namespace brinefall {

namespace {

constexpr const char* kFullscreen = "desktop_fullscreen";
constexpr const char* kPauseOnFocusLoss = "desktop_pause_on_focus_loss";
constexpr const char* kMuted = "desktop_sound_muted";
constexpr const char* kMusicVolume = "desktop_music_volume";
constexpr const char* kEffectsVolume = "desktop_effects_volume";

// A store edited by hand may hold anything; full volume is the safe reading of nonsense.
float volume(float stored) { return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f; }

}  // namespace

DesktopSettings DesktopSettings::load() {
    const engine::UserDefault& store = engine::UserDefault::shared();
    DesktopSettings settings;
    // Any non-zero integer counts as on. The fallback given here applies to a missing key and
    // matches the member's initial value in the struct, so change the two together.
    settings.fullscreen = store.getIntegerForKey(kFullscreen, 0) != 0;
    settings.pauseOnFocusLoss = store.getIntegerForKey(kPauseOnFocusLoss, 1) != 0;
    settings.muted = store.getIntegerForKey(kMuted, 0) != 0;
    // A stored 1.7 loads as 1 and -0.2 as 0, while NaN or infinity becomes 1. The finite test is
    // needed because clamp would let NaN through.
    settings.musicVolume = volume(store.getFloatForKey(kMusicVolume, 1.0f));
    settings.effectsVolume = volume(store.getFloatForKey(kEffectsVolume, 1.0f));
    return settings;
}

void DesktopSettings::save() const {
    engine::UserDefault& store = engine::UserDefault::shared();
    store.setIntegerForKey(kFullscreen, fullscreen ? 1 : 0);
    store.setIntegerForKey(kPauseOnFocusLoss, pauseOnFocusLoss ? 1 : 0);
    store.setIntegerForKey(kMuted, muted ? 1 : 0);
    store.setFloatForKey(kMusicVolume, musicVolume);
    store.setFloatForKey(kEffectsVolume, effectsVolume);
    // One flush after all five values puts them on disk together.
    store.flush();
}

}  // namespace brinefall
