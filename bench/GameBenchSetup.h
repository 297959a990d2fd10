#pragma once

#include <string>

namespace engine {
class Node;
}

namespace bench {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// A copy of the shipped asset folder that only this program reads.
const std::string& assetRoot();
// Points the game at the shipped assets and a throw-away user-data folder, as a headless run
// of the runner does (no JVM: the host calls only log).
void useShippedGame();
// Forgets all the game has made and loaded (scenes, application object, sheets, fonts,
// textures), so that the next start is a first start again. The singletons stay.
void forgetGame();
// Starts the game the way the runner does on a 1280 x 720 surface and steps frames of 1/60 s
// until the main menu is on top. False if it never came.
bool startToMainMenu();
// The first child of the running scene, or null.
engine::Node* topLayer();

}  // namespace bench
