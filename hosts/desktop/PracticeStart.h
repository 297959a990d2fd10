#pragma once

#include <optional>

class GameFieldBaseScene;

namespace brinefall {

// A practice run: once the game has reached its main menu, starts a run as the menu's play
// button does, without the first-run tutorial (its picture would cover the boss warning),
// and has the field announce boss `kind` at once. A restart of that run, from the pause
// overlay or the game-over screen, faces the same boss again.
class PracticeStart {
public:
    explicit PracticeStart(std::optional<int> bossKind) : kind(bossKind) {}

    // Called after every frame.
    void afterFrame();

private:
    void start();
    bool restarted() const;
    void announce();

    std::optional<int> kind;
    GameFieldBaseScene* run = nullptr;  // the practice run while it is the current play scene
};

}  // namespace brinefall
