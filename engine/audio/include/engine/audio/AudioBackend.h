#pragma once

#include <string>

namespace engine {

// What actually makes sound, chosen by the host. Paths are full paths that exist; effect
// handles are chosen by the AudioEngine (never 0) so that they do not depend on the backend.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Replaces whatever music is playing.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once music was stopped, paused or has finished playing once.
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& fullPath) = 0;
    // Forgets every loaded effect (they are read again from their files when next played);
    // playing effects stop. A backend that keeps nothing loaded has nothing to drop.
    virtual void dropEffects() {}
    virtual void playEffect(unsigned handle, const std::string& fullPath, bool loop) = 0;
    // An unknown or finished handle is ignored.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;

    // From 0 (silent) to 1 (as recorded); effects playing and still to play alike.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
