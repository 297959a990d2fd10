/*
 * Maps effect handles and music calls onto SDL2_mixer. Effects are cached by path as decoded
 * chunks and played on whichever channel is free, with `channelHandles` remembering which handle
 * each channel was last given. Music is a single stream that is loaded afresh on each playMusic()
 * and freed by stopMusic().
 */
#include "engine/backends/sdl/SdlMixerAudioBackend.h"

#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Limits how many effects sound at once; with all 16 busy, another is logged and not played.
constexpr int kEffectChannels = 16;
constexpr int kSampleRate = 44100;
// Mix_OpenAudio counts this in sample frames: 1024 at 44100 Hz is about 23 ms per buffer.
constexpr int kChunkBytes = 1024;
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        log("Audio: cannot open the mixer: %s", Mix_GetError());
        // No object exists yet whose destructor could do this, so the steps above are undone by
        // hand.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->channelHandles.assign(static_cast<std::size_t>(Mix_AllocateChannels(kEffectChannels)),
                                   0);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    // Chunks and music are freed while the mixer is still open, then the layers close in reverse
    // order of opening.
    dropEffects();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        log("Audio: cannot load music %s: %s", fullPath.c_str(), Mix_GetError());
        return;
    }
    // Here 1 means play once, while Mix_PlayChannel in playEffect() counts extra repeats and takes
    // 0 for that. In both, -1 loops until stopped.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        log("Audio: cannot play music %s: %s", fullPath.c_str(), Mix_GetError());
}

void SdlMixerAudioBackend::stopMusic() {
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    music = nullptr;
}

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioBackend::isMusicPlaying() const {
    // Paused music still counts as playing for Mix_PlayingMusic, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioBackend::preloadEffect(const std::string& fullPath) { effect(fullPath); }

// A chunk must not be freed while a channel plays it.
void SdlMixerAudioBackend::dropEffects() {
    Mix_HaltChannel(-1);
    for (auto& entry : effects) Mix_FreeChunk(entry.second);
    effects.clear();
}

// Returned chunks belong to the cache and stay valid until dropEffects(). A failed load is not
// cached, so the next request tries the file again.
Mix_Chunk* SdlMixerAudioBackend::effect(const std::string& fullPath) {
    auto found = effects.find(fullPath);
    if (found != effects.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        log("Audio: cannot load effect %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    effects[fullPath] = chunk;
    return chunk;
}

void SdlMixerAudioBackend::playEffect(unsigned handle, const std::string& fullPath, bool loop) {
    Mix_Chunk* chunk = effect(fullPath);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("Audio: no free channel for effect %s: %s", fullPath.c_str(), Mix_GetError());
        return;
    }
    channelHandles[static_cast<std::size_t>(channel)] = handle;
}

int SdlMixerAudioBackend::channelOf(unsigned handle) const {
    // A handle stays in its slot after the sound ends, so a match counts only while the channel is
    // still playing.
    for (std::size_t channel = 0; channel < channelHandles.size(); ++channel)
        if (channelHandles[channel] == handle && Mix_Playing(static_cast<int>(channel)))
            return static_cast<int>(channel);
    return -1;
}

void SdlMixerAudioBackend::stopEffect(unsigned handle) {
    int channel = channelOf(handle);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

// Every channel is allocated at opening, so -1 reaches each one an effect will use.
void SdlMixerAudioBackend::setMusicVolume(float volume) {
    // Scales 0 to 1 onto the mixer's 0 to 128: 0.5 becomes 64.
    Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    Mix_Volume(-1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlMixerAudioBackend::isEffectPlaying(unsigned handle) const { return channelOf(handle) >= 0; }

}  // namespace engine
