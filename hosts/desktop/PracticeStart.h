#pragma once

#include <optional>

namespace brinefall {

// A practice run: once the game has reached its main menu, starts a run as the menu's play
// button does and has the field announce boss `kind` at once.
class PracticeStart {
public:
    explicit PracticeStart(std::optional<int> bossKind) : kind(bossKind) {}

    // Called after every frame; does its work once.
    void afterFrame();

private:
    std::optional<int> kind;
};

}  // namespace brinefall
