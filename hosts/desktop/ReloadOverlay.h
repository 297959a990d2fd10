#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace brinefall {

// The runner's notice over the running game when changed content was refused: what the
// checker found, one line per problem as check-config prints it. It stays on top of whatever
// screen runs until it is hidden.
class ReloadOverlay {
public:
    ReloadOverlay() = default;
    ~ReloadOverlay();
    ReloadOverlay(const ReloadOverlay&) = delete;
    ReloadOverlay& operator=(const ReloadOverlay&) = delete;

    void show(const std::string& heading, const std::vector<std::string>& lines);
    void hide();
    bool isShown() const { return notice != nullptr; }
    // Moves the notice onto the scene that runs now, if the game changed screens.
    void followRunningScene();

private:
    engine::Node* notice = nullptr;  // retained
};

}  // namespace brinefall
