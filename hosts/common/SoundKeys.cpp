/*
 * Turns a sound key press into changed settings: load, change one value, save, apply to the audio
 * engine, log. The settings are loaded afresh for each key, so a press builds on what was last
 * saved and no volume is remembered here.
 */
#include "hosts/common/SoundKeys.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace brinefall {

namespace {

// Steps land on whole tenths, so ten presses always reach the end.
float stepped(float volume, int steps) {
    // Rounding first pulls an uneven volume onto the grid: 0.64 one step up is 6 + 1 tenths, so
    // 0.7. The clamp then holds the result at silence or full volume.
    const float tenths = std::round(volume * 10.0f) + static_cast<float>(steps);
    return std::clamp(tenths / 10.0f, 0.0f, 1.0f);
}

int percent(float volume) { return static_cast<int>(std::lround(volume * 100.0f)); }

}  // namespace

void applySound(const DesktopSettings& settings) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Muting leaves the stored volumes alone, so unmuting brings back the earlier levels.
    audio.setMusicVolume(settings.muted ? 0.0f : settings.musicVolume);
    audio.setEffectsVolume(settings.muted ? 0.0f : settings.effectsVolume);
}

std::optional<std::string> handleSoundKey(const std::string& hostKey) {
    DesktopSettings settings = DesktopSettings::load();
    std::string note;
    if (hostKey == "m") {
        settings.muted = !settings.muted;
        note = settings.muted ? "Muted" : "Sound on";
    } else if (hostKey == "minus" || hostKey == "keypad_minus" || hostKey == "equals" ||
               hostKey == "keypad_plus") {
        const bool louder = hostKey == "equals" || hostKey == "keypad_plus";
        settings.musicVolume = stepped(settings.musicVolume, louder ? 1 : -1);
        // A volume change also unmutes, otherwise the player would not hear it.
        settings.muted = false;
        note = "Music " + std::to_string(percent(settings.musicVolume)) + " %";
    } else if (hostKey == "leftbracket" || hostKey == "rightbracket") {
        settings.effectsVolume =
            stepped(settings.effectsVolume, hostKey == "rightbracket" ? 1 : -1);
        settings.muted = false;
        note = "Effects " + std::to_string(percent(settings.effectsVolume)) + " %";
    } else {
        // Leaves before the save, so other keys write and log nothing.
        return std::nullopt;
    }
    settings.save();
    applySound(settings);
    engine::log("Sound: %s, music %d%%, effects %d%%", settings.muted ? "muted" : "on",
                percent(settings.musicVolume), percent(settings.effectsVolume));
    return note;
}

}  // namespace brinefall
