#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through the browser's Web Audio: sounds decode from the files of the page's data
// package, one music source and any number of effect sources, each through a gain for its
// volume. Browsers start audio only after the player's first tap or key; until then music
// waits to start and effects are dropped. Plays what the browser decodes (OGG Vorbis, WAV).
class WebAudioBackend : public AudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& fullPath) override;
    void playEffect(unsigned handle, const std::string& fullPath, bool loop) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;

    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
};

}  // namespace engine
