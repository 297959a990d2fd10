#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestFiles.h"

// Runs with the game's fixture assets on a headless director whose screen is 480 x 320 pixels
// (sd) unless a test sizes it with useScreen, with the sprite sheets loaded and a recording
// sound backend; the engine is reset after each test.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sizes the screen and lays it out at the game's design height.
    static void useScreen(float widthPixels, float heightPixels);
    static void loadSheets();
    engine::RecordingAudioBackend& audio() { return *recorder; }

private:
    engine::RecordingAudioBackend* recorder = nullptr;
};

// Standard output while it exists; text() reads what was written so far.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    std::string text() const;

private:
    int savedStdout;
    std::string path;
};
