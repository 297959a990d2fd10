/*
 * Tracks music with two flags, playing and paused, that are never both set, so resuming works only
 * after a pause that interrupted playing music.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::playMusic(const std::string&, bool) {
    musicPlaying = true;
    musicPaused = false;
}

void SilentAudioBackend::stopMusic() {
    musicPlaying = false;
    musicPaused = false;
}

void SilentAudioBackend::pauseMusic() {
    if (musicPlaying) musicPaused = true;
    musicPlaying = false;
}

void SilentAudioBackend::resumeMusic() {
    if (musicPaused) musicPlaying = true;
    musicPaused = false;
}

}  // namespace engine
