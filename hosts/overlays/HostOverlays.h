#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/TouchDispatcher.h"
#include "engine/scene/Key.h"
#include "hosts/overlays/ServicesView.h"

namespace engine {
class Node;
}

namespace brinefall {

class ControlsHint;
class ModalOverlay;
class OverlayNote;

// What a host shows over the game with the engine, whichever host it is: the quit dialog, the
// services screens, short notes and the controls hint. They are drawn above the running
// screen (children of the running scene at a depth over the game's own), and follow it when
// the screen changes.
//
// While a modal overlay (the quit dialog, a services screen) is up it takes every key and
// touch; the host hands them here first and delivers to the engine only what is not taken.
// Each overlay that opens is an engine event, "host_overlay" with its "screen" ("quit_dialog",
// "leaderboard", "achievements", or "note" with its "text").
class HostOverlays {
public:
    static constexpr int kDepth = 10000;

    static HostOverlays& shared();

    // Back pressed on the main menu opens the quit dialog. Answers whether the key is taken.
    bool takeKey(engine::Key key, bool pressed);
    // Answers the touches left for the engine.
    std::vector<engine::HostTouch> takeTouches(engine::TouchPhase phase,
                                               const std::vector<engine::HostTouch>& touches);
    // A pointer with no button held, in frame pixels: the modal overlay's button under it, or
    // else the screen's, takes the focus.
    void pointerAt(const engine::Vec2& pixels);

    void openQuitDialog();
    void openLeaderboard(const LeaderboardView& view);
    void openAchievements(const std::vector<AchievementView>& views);
    void showNote(const std::string& text);
    // The controls hint shows while wanted and a run is paused or shows its tutorial.
    void setControlsHintWanted(bool wanted) { hintWanted = wanted; }

    // The player chose to quit in the dialog: the host then saves and ends as when its window
    // is closed.
    bool quitChosen() const { return quitting; }

    ModalOverlay* modal() const { return modalOverlay; }
    const OverlayNote* note() const { return noteOverlay; }
    const ControlsHint* controlsHint() const { return hint; }

    // Once per frame, after the engine's step.
    void afterFrame(float dt);
    // Takes every overlay away and forgets the choices (end of a run, tests).
    void reset();

private:
    HostOverlays() = default;
    ~HostOverlays();
    void openModal(ModalOverlay* overlay, const char* name);
    bool hintIsDue() const;
    void attach(engine::Node* node, int depthAbove);

    ModalOverlay* modalOverlay = nullptr;  // all three retained
    OverlayNote* noteOverlay = nullptr;
    ControlsHint* hint = nullptr;
    std::set<int> ownedTouches;  // touch ids that began on the modal overlay
    bool hintWanted = false;
    bool quitting = false;
};

}  // namespace brinefall
