/*
 * Runs the SDL_mixer audio backend against real sound files on SDL's dummy driver and checks what
 * it reports as playing. The fixture opens a new backend for each test and collects the engine's
 * log lines, which is how the tests see load failures. Music is a single stream, while effects are
 * addressed by handles the caller picks. Clips really take time to end, so tests that wait for an
 * end poll with eventually(), and the others loop the sound so that it cannot run out between two
 * checks.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

namespace {

const std::string kOgg = BRINEFALL_RENDER_FIXTURES "/tone.ogg";  // 0.15 s
const std::string kWav = BRINEFALL_RENDER_FIXTURES "/tone.wav";  // 0.15 s

// The dummy driver plays in real time; waits are bounded so a stuck mixer fails, not hangs.
template <typename Condition>
bool eventually(Condition condition) {
    // At most 300 waits of 10 ms, about 3 s, against clips of 0.15 s.
    for (int tries = 0; tries < 300 && !condition(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more, so a condition that comes true during the last wait still counts.
    return condition();
}

class SdlMixerBackend : public ::testing::Test {
protected:
    // The final 0 given to setenv keeps a driver already chosen in the environment.
    void SetUp() override {
        // No sound card needed, also when the test is started by hand.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = engine::SdlMixerAudioBackend::open();
        ASSERT_TRUE(audio) << SDL_GetError();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        audio.reset();
    }

    std::unique_ptr<engine::SdlMixerAudioBackend> audio;
    std::vector<std::string> logLines;
};

TEST_F(SdlMixerBackend, LoopedMusicPausesResumesAndStops) {
    for (const std::string& path : {kOgg, kWav}) {
        audio->playMusic(path, true);
        EXPECT_TRUE(audio->isMusicPlaying()) << path;
        audio->pauseMusic();
        EXPECT_FALSE(audio->isMusicPlaying()) << path;
        audio->resumeMusic();
        EXPECT_TRUE(audio->isMusicPlaying()) << path;
        // Longer than the clip: a loop keeps going.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_TRUE(audio->isMusicPlaying()) << path;
        audio->stopMusic();
        EXPECT_FALSE(audio->isMusicPlaying()) << path;
    }
}

TEST_F(SdlMixerBackend, MusicPlayedOnceEndsByItself) {
    audio->playMusic(kOgg, false);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !audio->isMusicPlaying(); }));
}

TEST_F(SdlMixerBackend, NewMusicReplacesPausedMusic) {
    audio->playMusic(kOgg, true);
    audio->pauseMusic();
    // Started without a resume: the pause belongs to the replaced music and must not hold back the
    // new one.
    audio->playMusic(kWav, true);
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(SdlMixerBackend, EffectsAreStoppedByTheirHandle) {
    audio->preloadEffect(kWav);
    // Handle 1 plays a preloaded file, handle 2 one that was not preloaded; both have to work.
    audio->playEffect(1, kWav, true);
    audio->playEffect(2, kOgg, true);
    EXPECT_TRUE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2));
    audio->stopEffect(1);
    audio->stopEffect(99);  // unknown: ignored
    EXPECT_FALSE(audio->isEffectPlaying(1));
    EXPECT_TRUE(audio->isEffectPlaying(2));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(2));
}

TEST_F(SdlMixerBackend, AFinishedHandleNoLongerStopsItsChannelsNextEffect) {
    audio->playEffect(1, kWav, false);
    ASSERT_TRUE(eventually([&] { return !audio->isEffectPlaying(1); }));
    audio->playEffect(2, kWav, true);  // takes the freed channel
    // Handle 1 is stale by now. If it were still tied to its old channel, this stop would silence
    // effect 2.
    audio->stopEffect(1);
    EXPECT_TRUE(audio->isEffectPlaying(2));
}

// A changed sound file is heard only once the loaded effects are dropped.
TEST_F(SdlMixerBackend, DroppedEffectsAreReadAgainFromTheirFiles) {
    TempDir folder;
    const std::string effect = folder.file("tap.wav");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the backend reads it.
    std::ofstream(effect, std::ios::binary) << fileText(kWav);
    audio->playEffect(1, effect, true);
    std::ofstream(effect, std::ios::binary) << "not a sound any more";
    audio->playEffect(2, effect, false);  // still the loaded one
    EXPECT_TRUE(audio->isEffectPlaying(2));
    EXPECT_TRUE(logLines.empty());

    audio->dropEffects();
    EXPECT_FALSE(audio->isEffectPlaying(1));  // nothing plays what was freed
    audio->playEffect(3, effect, false);
    EXPECT_FALSE(audio->isEffectPlaying(3));
    // Exactly one line in the whole test: only the play after the drop went back to the spoiled
    // file.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cannot load effect " + effect), std::string::npos);
}

TEST_F(SdlMixerBackend, UnreadableFilesAreLoggedByPath) {
    audio->playMusic("/nonexistent/theme.ogg", true);
    audio->playEffect(3, "/nonexistent/boom.wav", false);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(audio->isEffectPlaying(3));
    // One line for each failed call, in call order; a failed load leaves nothing playing.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_NE(logLines[0].find("cannot load music /nonexistent/theme.ogg"), std::string::npos);
    EXPECT_NE(logLines[1].find("cannot load effect /nonexistent/boom.wav"), std::string::npos);
}

}  // namespace
