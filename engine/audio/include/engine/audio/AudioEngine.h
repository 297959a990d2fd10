#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's sound engine. Paths are asset names ("Sounds/tap.wav") resolved through the
// file lookup; a name found nowhere is logged and plays nothing. Every call is also emitted
// as an event ("music_play", "effect_play", ...).
class AudioEngine {
public:
    static AudioEngine& shared();

    // Null puts back a fresh SilentAudioBackend, the default (hosts do that before shutting
    // down the device their backend uses).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *device; }

    // Music is replaced, never mixed.
    void playBackgroundMusic(const std::string& path, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    void preloadEffect(const std::string& path);
    // A handle for stopEffect, distinct for every call; 0 when the file was not found.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned handle);
    void stopAllEffects();
    // Stops the effects and forgets every one loaded, so that changed sound files are read
    // anew (a content reload).
    void dropEffects();

    // Clamped to 0 (silent) .. 1 (as recorded); the host keeps the player's choice.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return music; }
    float effectsVolume() const { return effects; }

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> device;
    unsigned lastHandle = 0;
    float music = 1.0f;
    float effects = 1.0f;
};

}  // namespace engine
