/*
 * Sets up the engine's shared objects for game tests and captures what the process prints. SetUp
 * starts from a reset director, then sets file lookup, audio and the view before loading sprite
 * sheets; TearDown resets the engine. StdoutCapture sends standard output to a temporary file for
 * as long as it lives.
 */
#include "tests/game/GameTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Classes/config/SpriteSheets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/view/View.h"
#include "tests/support/EngineReset.h"

void GameTest::SetUp() {
    engine::Director::shared().reset();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(BRINEFALL_GAME_FIXTURES "/assets");
    files.setSearchPaths({"Images/sd"});
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move, which hands ownership to the audio engine;
    // recorder is valid only while that engine keeps the backend.
    recorder = backend.get();
    engine::AudioEngine::shared().setBackend(std::move(backend));
    useScreen(480.0f, 320.0f);
    // Sheets are named by relative file, so the asset root and search path must be set first.
    loadSheets();
}

void GameTest::TearDown() { resetEngine(); }

void GameTest::useScreen(float widthPixels, float heightPixels) {
    engine::View& view = engine::View::shared();
    view.setFrameSize(engine::Size(widthPixels, heightPixels));
    view.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director::shared().setView(&view);
}

void GameTest::loadSheets() {
    for (const char* sheet : kSpriteSheets) {
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
}

StdoutCapture::StdoutCapture() {
    path = (std::filesystem::temp_directory_path() /
            ("brinefall-stdout-" + std::to_string(::getpid())))
               .string();
    // Text printed earlier may still be buffered; flushing now sends it to the old output and not
    // into the capture.
    std::fflush(stdout);
    savedStdout = ::dup(STDOUT_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    ::dup2(::fileno(file), STDOUT_FILENO);
    // This closes only the file's own descriptor; the copy made by dup2 keeps the file open as
    // standard output.
    std::fclose(file);
}

StdoutCapture::~StdoutCapture() {
    // Flushed while still redirected, so buffered text does not spill onto the restored output.
    std::fflush(stdout);
    ::dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);
    std::remove(path.c_str());
}

std::string StdoutCapture::text() const {
    // Without this flush, text still in the stdio buffer would be absent from the file.
    std::fflush(stdout);
    return fileText(path);
}
