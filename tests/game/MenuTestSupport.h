#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/services/Achievements.h"
#include "engine/core/Geometry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestFiles.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The menus on the shipped content: the real configuration, sheets and fonts, a headless
// director, a recording sound backend and a record of every host call the bridge made.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sizes the screen (pixels); sd content up to 480 pixels, hd above, as the game picks.
    void useScreen(float widthPixels, float heightPixels);
    // Makes `file` (a configuration file) read as the shipped one with each `from` text
    // replaced by its `to`; the test fails when a `from` is not in the file.
    void overrideConfig(const std::string& file,
                        const std::vector<std::pair<std::string, std::string>>& replacements);

    // Ends every scene, keeping the screen: the next screen starts on an empty stack.
    void clearScenes();
    // Runs a frame, so that scene changes and pooled objects settle.
    static void step(float dt = 1.0f / 60.0f);
    // A finger down and up at a point of the visible area, through the touch dispatcher.
    void tap(const engine::Vec2& point);
    // Taps the centre of `node`, wherever it is on screen.
    void tapNode(const engine::Node* node);
    // The first child of the running scene: the screen on top.
    static engine::Node* topLayer();

    // "method" or "method ids=a,b" or "method score=n", in the order the bridge was asked.
    std::vector<std::string> hostCalls;
    engine::RecordingAudioBackend* audio = nullptr;
    LogCapture log;

private:
    void setSearchPaths();

    TempDir overrides;
    bool hd = false;
    bool overridden = false;
};

// A run's figures: its distance, balance, kills and the boss kinds (by index) it defeated.
Achievements::RunFigures runFigures(int distance, int coins = 0, int kills = 0,
                                    const std::vector<int>& bossesKilled = {});
