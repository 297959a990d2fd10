/*
 * Forwards each audio call to a JavaScript function on the page and keeps no state of its own in
 * C++. The page side is opened by the constructor and closed by the destructor, so playback calls
 * belong between the two. Flags cross the boundary as 0 or 1.
 */
#include "engine/backends/web/WebAudioBackend.h"

// The page side of the backend, in web_audio.js.
extern "C" {
// C linkage keeps these names unmangled, so that they match the names the page side defines.
void brinefall_audio_open();
void brinefall_audio_close();
void brinefall_audio_play_music(const char* path, int loop);
void brinefall_audio_stop_music();
void brinefall_audio_pause_music();
void brinefall_audio_resume_music();
int brinefall_audio_music_playing();
void brinefall_audio_preload(const char* path);
void brinefall_audio_play_effect(unsigned handle, const char* path, int loop);
void brinefall_audio_stop_effect(unsigned handle);
void brinefall_audio_stop_all_effects();
// A nonzero `music` selects the music volume and 0 the effects volume, as the two setters below
// pass it.
void brinefall_audio_set_volume(int music, float volume);
}

namespace engine {

WebAudioBackend::WebAudioBackend() { brinefall_audio_open(); }

WebAudioBackend::~WebAudioBackend() { brinefall_audio_close(); }

void WebAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    // The pointer is borrowed from `fullPath`, so the page must read the text before this call
    // returns if the caller's string is temporary.
    brinefall_audio_play_music(fullPath.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic() { brinefall_audio_stop_music(); }

void WebAudioBackend::pauseMusic() { brinefall_audio_pause_music(); }

void WebAudioBackend::resumeMusic() { brinefall_audio_resume_music(); }

bool WebAudioBackend::isMusicPlaying() const { return brinefall_audio_music_playing() != 0; }

void WebAudioBackend::preloadEffect(const std::string& fullPath) {
    brinefall_audio_preload(fullPath.c_str());
}

void WebAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop) {
    brinefall_audio_play_effect(handle, fullPath.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopEffect(unsigned handle) { brinefall_audio_stop_effect(handle); }

void WebAudioBackend::stopAllEffects() { brinefall_audio_stop_all_effects(); }

void WebAudioBackend::setMusicVolume(float volume) { brinefall_audio_set_volume(1, volume); }

void WebAudioBackend::setEffectsVolume(float volume) { brinefall_audio_set_volume(0, volume); }

}  // namespace engine
