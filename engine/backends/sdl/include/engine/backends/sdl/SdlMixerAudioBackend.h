#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer: one music stream and a few mixing channels for effects.
// Plays OGG and WAV. Effects load on first use when they were not preloaded.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device. Null, after logging SDL's reason, when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& fullPath) override;
    void dropEffects() override;
    void playEffect(unsigned handle, const std::string& fullPath, bool loop) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // True while the effect with this handle is still sounding.
    bool isEffectPlaying(unsigned handle) const;

private:
    SdlMixerAudioBackend() = default;

    Mix_Chunk* effect(const std::string& fullPath);
    int channelOf(unsigned handle) const;

    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*> effects;
    // The handle each channel last played; a reused channel no longer answers to the old one.
    std::vector<unsigned> channelHandles;
};

}  // namespace engine
