/*
 * Appends one AudioCall per call, in call order, to the log tests read through calls(); music
 * calls then go on to SilentAudioBackend, while effect calls end here.
 */
#include "tests/support/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    log.push_back({AudioCall::Kind::PlayMusic, fullPath, loop, 0});
    SilentAudioBackend::playMusic(fullPath, loop);
}

void RecordingAudioBackend::stopMusic() {
    // The empty path, false and 0 are fillers, but AudioCall's == compares them too.
    log.push_back({AudioCall::Kind::StopMusic, {}, false, 0});
    SilentAudioBackend::stopMusic();
}

void RecordingAudioBackend::pauseMusic() {
    log.push_back({AudioCall::Kind::PauseMusic, {}, false, 0});
    SilentAudioBackend::pauseMusic();
}

void RecordingAudioBackend::resumeMusic() {
    log.push_back({AudioCall::Kind::ResumeMusic, {}, false, 0});
    SilentAudioBackend::resumeMusic();
}

void RecordingAudioBackend::preloadEffect(const std::string& fullPath) {
    log.push_back({AudioCall::Kind::PreloadEffect, fullPath, false, 0});
}

void RecordingAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop) {
    // The handle comes first as an argument but last in the entry: (7, "a", true) becomes
    // {PlayEffect, "a", true, 7}.
    log.push_back({AudioCall::Kind::PlayEffect, fullPath, loop, handle});
}

void RecordingAudioBackend::stopEffect(unsigned handle) {
    // Logged even if no playEffect used this handle.
    log.push_back({AudioCall::Kind::StopEffect, {}, false, handle});
}

void RecordingAudioBackend::stopAllEffects() {
    log.push_back({AudioCall::Kind::StopAllEffects, {}, false, 0});
}

}  // namespace engine
