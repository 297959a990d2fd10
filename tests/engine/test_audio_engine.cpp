/*
 * Checks the shared audio engine by giving it a backend that records calls, then comparing those
 * calls, the log and the emitted events with what each test asked for. The engine outlives the
 * tests, so the fixture installs a new recorder for each one and removes it afterwards. A scoped
 * file lookup lets short names resolve inside the fixture folder. The last test does without the
 * fixture and looks at the backend in use when none is given.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "test_files_support.h"
#include "tests/support/EventLines.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"

using namespace engine;
using Kind = AudioCall::Kind;

namespace {
class Audio : public ::testing::Test {
protected:
    Audio() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, because the engine owns the backend from then on. The pointer is
        // good only until the next setBackend.
        recorder = backend.get();
        AudioEngine::shared().setBackend(std::move(backend));
    }
    // Null brings back the default backend, so no later test meets this recorder.
    ~Audio() override { AudioEngine::shared().setBackend(nullptr); }

    const std::string root = resourceFixture("lookup");
    const std::string tap = root + "/Images/hd/Sounds/tap.wav";
    // Must stay below root: members are initialised in the order they are declared, and this one
    // reads it.
    ScopedFileLookup lookup{root, {"Images/hd"}};
    RecordingAudioBackend* recorder = nullptr;
};
}  // namespace

TEST_F(Audio, CallsReachTheBackendInOrderWithFullPaths) {
    AudioEngine& audio = AudioEngine::shared();
    audio.preloadEffect("Sounds/tap.wav");
    audio.playBackgroundMusic("Sounds/tap.wav", true);
    const unsigned shot = audio.playEffect("Sounds/tap.wav");
    const unsigned loop = audio.playEffect("Sounds/tap.wav", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopEffect(loop);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();

    // Each row holds the kind, full path, loop flag and handle; a field that a call has no use for
    // is empty, false or 0. The engine picks the handles, so the rows use the returned values.
    const std::vector<AudioCall> expected{
        {Kind::PreloadEffect, tap, false, 0}, {Kind::PlayMusic, tap, true, 0},
        {Kind::PlayEffect, tap, false, shot}, {Kind::PlayEffect, tap, true, loop},
        {Kind::PauseMusic, "", false, 0},     {Kind::ResumeMusic, "", false, 0},
        {Kind::StopEffect, "", false, loop},  {Kind::StopAllEffects, "", false, 0},
        {Kind::StopMusic, "", false, 0},
    };
    EXPECT_EQ(recorder->calls(), expected);
}

TEST_F(Audio, EffectHandlesAreDistinctAndNonZero) {
    // A set drops duplicates, so five entries mean five different handles. Zero is ruled out
    // because playEffect returns it when nothing plays.
    std::set<unsigned> handles;
    for (int i = 0; i < 5; ++i) handles.insert(AudioEngine::shared().playEffect("Sounds/tap.wav"));
    EXPECT_EQ(handles.size(), 5u);
    EXPECT_EQ(handles.count(0), 0u);
}

TEST_F(Audio, AMissingFileIsLoggedAndPlaysNothing) {
    LogCapture log;
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("Sounds/absent.ogg", true);
    EXPECT_EQ(audio.playEffect("Sounds/absent.wav"), 0u);
    audio.preloadEffect("Sounds/absent.wav");
    // 0 is what a failed playEffect returns, so a caller may hand it back unchecked; the call must
    // not reach the backend.
    audio.stopEffect(0);
    EXPECT_TRUE(recorder->calls().empty());
    EXPECT_TRUE(log.has({"Sounds/absent.ogg", "music not found"}));
    EXPECT_TRUE(log.has({"Sounds/absent.wav", "effect not found"}));
}

TEST_F(Audio, MusicStateFollowsPlayPauseResumeStop) {
    AudioEngine& audio = AudioEngine::shared();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("Sounds/tap.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Ends the track in the backend without any stop call on the engine, so the playing state has
    // to follow the backend too.
    recorder->finishMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Resuming music that ended does not bring it back.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(Audio, EveryCallIsAnEventWithItsFields) {
    std::vector<std::string> events;
    setEventSink([&](const std::string& event, const std::vector<EventField>& fields) {
        events.push_back(eventLine(event, fields));
    });
    AudioEngine& audio = AudioEngine::shared();
    audio.playBackgroundMusic("Sounds/tap.wav", true);
    const unsigned handle = audio.playEffect("Sounds/tap.wav");
    audio.stopEffect(handle);
    audio.pauseBackgroundMusic();
    // The sink refers to the local events vector, so it is removed before that vector goes away; a
    // later event would otherwise write to a dead object.
    setEventSink(nullptr);

    const std::string h = std::to_string(handle);
    // Events carry the name as the caller gave it, not the full path that the backend receives.
    const std::vector<std::string> expected{
        "music_play path=Sounds/tap.wav loop=1",
        "effect_play path=Sounds/tap.wav loop=0 handle=" + h,
        "effect_stop handle=" + h,
        "music_pause",
    };
    EXPECT_EQ(events, expected);
}

// A long run without a sound device must not keep every call: the default is silent.
TEST(AudioDefault, TheDefaultBackendIsSilentAndKeepsTheMusicState) {
    AudioEngine& audio = AudioEngine::shared();
    audio.setBackend(nullptr);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&audio.backend()), nullptr);
    EXPECT_EQ(dynamic_cast<RecordingAudioBackend*>(&audio.backend()), nullptr);
    // Music that cannot be found never starts, so the name has to resolve even with a silent
    // backend.
    ScopedFileLookup lookup{resourceFixture("lookup"), {"Images/hd"}};
    audio.playBackgroundMusic("Sounds/tap.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}
