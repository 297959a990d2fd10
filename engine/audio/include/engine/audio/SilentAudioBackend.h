#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and keeps nothing but whether music would be playing: the default backend,
// for hosts without a sound device.
class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying; }
    void preloadEffect(const std::string&) override {}
    void playEffect(unsigned, const std::string&, bool) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

    // Music played once ends on its own in a real backend; tests end it here.
    void finishMusic() { musicPlaying = false; }

private:
    bool musicPlaying = false;
    bool musicPaused = false;
};

}  // namespace engine
