/*
 * Passes the game's sound requests on to one replaceable backend. Requests that name a file go
 * through soundFile first, and when that comes back empty they end there, with no event and no
 * backend call. What passes is emitted as an event and then handed to the device, in that order.
 * The volumes and the handle counter live here and not in the backend, so they outlast a change of
 * device. The device pointer is never null, since a silent backend fills in when no other is
 * given.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Events.h"
#include "engine/files/FileLimits.h"
#include "engine/files/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::shared() {
    // Created on first use and never deleted, so it can still be called while other statics are
    // being destroyed at exit.
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

AudioEngine::AudioEngine() : device(std::make_unique<SilentAudioBackend>()) {}

// A new device plays at the volumes chosen before it came.
namespace {
// The full path of a sound the backend may load, or empty (logged) when it is found nowhere
// or is larger than any sound we play.
std::string soundFile(const std::string& path, const char* what) {
    const FileUtils& files = FileUtils::shared();
    const std::string fullPath = files.fullPathOrLog(path, what);
    if (fullPath.empty() || !files.fitsLimit(fullPath, kSoundMaxBytes, "sound")) return {};
    return fullPath;
}
}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed here, before the new one gets its volumes. Music that was
    // playing is not started again, and lastHandle runs on, so the new backend does not start
    // again from old handles.
    device = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    device->setMusicVolume(music);
    device->setEffectsVolume(effects);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = soundFile(path, "music");
    if (fullPath.empty()) return;
    // The event carries the name as the caller gave it; only the backend sees the resolved path.
    emitEvent("music_play", {textField("path", path), numberField("loop", loop)});
    device->playMusic(fullPath, loop);
}

void AudioEngine::stopBackgroundMusic() {
    emitEvent("music_stop");
    device->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    emitEvent("music_pause");
    device->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    emitEvent("music_resume");
    device->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return device->isMusicPlaying(); }

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = soundFile(path, "effect");
    if (fullPath.empty()) return;
    emitEvent("effect_preload", {textField("path", path)});
    device->preloadEffect(fullPath);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string fullPath = soundFile(path, "effect");
    // A rejected file uses up no handle.
    if (fullPath.empty()) return 0;
    // Skip 0 when the counter wraps: it means "nothing playing".
    if (++lastHandle == 0) ++lastHandle;
    emitEvent("effect_play", {textField("path", path), numberField("loop", loop),
                              numberField("handle", lastHandle)});
    device->playEffect(lastHandle, fullPath, loop);
    return lastHandle;
}

void AudioEngine::stopEffect(unsigned handle) {
    // 0 is what playEffect returns for a rejected file, so its result can be passed on here
    // unchecked.
    if (handle == 0) return;
    emitEvent("effect_stop", {numberField("handle", handle)});
    device->stopEffect(handle);
}

void AudioEngine::stopAllEffects() {
    emitEvent("effect_stop_all");
    device->stopAllEffects();
}

void AudioEngine::dropEffects() {
    emitEvent("effect_drop_all");
    device->dropEffects();
}

namespace {
float audible(float volume) {
    // NaN needs its own test because std::clamp would hand it back unchanged. Any non-finite value
    // becomes full volume, while 1.5 gives 1 and -0.2 gives 0.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void AudioEngine::setMusicVolume(float volume) {
    // The clamped value is kept, so the getter, the event, this device and a later one all agree.
    music = audible(volume);
    emitEvent("music_volume", {numberField("volume", music)});
    device->setMusicVolume(music);
}

void AudioEngine::setEffectsVolume(float volume) {
    effects = audible(volume);
    emitEvent("effects_volume", {numberField("volume", effects)});
    device->setEffectsVolume(effects);
}

}  // namespace engine
