#pragma once

#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects
    };

    Kind kind = Kind::PlayMusic;
    std::string path;  // full path, for the calls that take one
    bool loop = false;
    unsigned handle = 0;  // for PlayEffect and StopEffect

    bool operator==(const AudioCall& o) const {
        return kind == o.kind && path == o.path && loop == o.loop && handle == o.handle;
    }
};

// Plays nothing and keeps every call in order, for tests that check what was asked for. It
// keeps all of them, so it is installed by tests, never by default.
class RecordingAudioBackend : public SilentAudioBackend {
public:
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& fullPath) override;
    void playEffect(unsigned handle, const std::string& fullPath, bool loop) override;
    void stopEffect(unsigned handle) override;
    void stopAllEffects() override;

    const std::vector<AudioCall>& calls() const { return log; }
    void clear() { log.clear(); }

private:
    std::vector<AudioCall> log;
};

}  // namespace engine
