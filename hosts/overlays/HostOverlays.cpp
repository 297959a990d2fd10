/*
 * Keeps at most one modal overlay, one note and one hint, each held by its own reference, and lays
 * them over whichever scene is running. Keys, touches and pointer moves come through here, and the
 * modal overlay gets them first while it is up. `afterFrame` does the upkeep: it drops a modal
 * overlay that has closed, runs the note's countdown, makes the hint when it is first due, and
 * moves what remains to the running scene. Because closing only sets a flag, an overlay is still
 * alive while the button that closed it finishes its callback.
 */
#include "hosts/overlays/HostOverlays.h"

#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/MainMenu.h"
#include "engine/core/Events.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "hosts/overlays/ControlsHint.h"
#include "hosts/overlays/OverlayNote.h"
#include "hosts/overlays/QuitDialog.h"
#include "hosts/overlays/ServicesScreen.h"

namespace brinefall {

namespace {

// With no view to convert by, the pixels are passed on as points unchanged.
engine::Vec2 pointsOf(const engine::Vec2& pixels) {
    const engine::View* view = engine::Director::shared().getView();
    return view ? view->pointFromPixels(pixels) : pixels;
}

// The screen on top: the running scene's first child.
template <typename Screen>
Screen* runningScreen() {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    if (!running || running->getChildren().empty()) return nullptr;
    // The cast gives null for a screen of another type, so one test covers both "no screen" and "a
    // different screen". It counts on the overlays coming after the screen among the scene's
    // children.
    return dynamic_cast<Screen*>(running->getChildren().front());
}

}  // namespace

HostOverlays& HostOverlays::shared() {
    static HostOverlays overlays;
    return overlays;
}

HostOverlays::~HostOverlays() { reset(); }

void HostOverlays::reset() {
    // Each node leaves its parent before its reference is given up, so the pointer is still valid
    // during the removal.
    for (engine::Node* node :
         {static_cast<engine::Node*>(modalOverlay), static_cast<engine::Node*>(noteOverlay),
          static_cast<engine::Node*>(hint)})
        if (node) node->removeFromParentAndCleanup(true);
    engine::safeRelease(modalOverlay);
    engine::safeRelease(noteOverlay);
    engine::safeRelease(hint);
    ownedTouches.clear();
    hintWanted = false;
    quitting = false;
}

// Releases go on to the engine, which saw the presses made before the overlay came.
bool HostOverlays::takeKey(engine::Key key, bool pressed) {
    if (!pressed) return false;
    if (modalOverlay) {
        modalOverlay->key(key);
        return true;
    }
    if (key != engine::Key::Back || !runningScreen<MainMenu>()) return false;
    openQuitDialog();
    return true;
}

// The modal overlay owns the touches that begin while it is up; those that began before
// end where they began.
std::vector<engine::HostTouch> HostOverlays::takeTouches(
    engine::TouchPhase phase, const std::vector<engine::HostTouch>& touches) {
    std::vector<engine::HostTouch> left;
    const bool begins = phase == engine::TouchPhase::Begin;
    for (const engine::HostTouch& touch : touches) {
        // Ownership is settled at Begin and kept by touch id. A finger already down when the
        // overlay opens stays the engine's until it lifts; one that began on the overlay stays
        // owned even if the overlay closes meanwhile, and the rest of it reaches nobody.
        if (begins && modalOverlay) ownedTouches.insert(touch.id);
        if (!ownedTouches.count(touch.id)) {
            left.push_back(touch);
            continue;
        }
        if (modalOverlay) modalOverlay->touch(phase, pointsOf(touch.pixels));
        // Any phase but Begin and Move ends the touch, so its id is forgotten and a later touch
        // with the same id starts afresh.
        if (!begins && phase != engine::TouchPhase::Move) ownedTouches.erase(touch.id);
    }
    return left;
}

void HostOverlays::pointerAt(const engine::Vec2& pixels) {
    if (modalOverlay) {
        modalOverlay->pointAt(pointsOf(pixels));
    } else {
        engine::Director::shared().keyDispatcher().pointAt(pointsOf(pixels));
    }
}

// A null overlay leaves the current one up and emits no event. Otherwise the new one replaces the
// old, so modal overlays do not stack.
void HostOverlays::openModal(ModalOverlay* overlay, const char* name) {
    if (!overlay) return;
    engine::emitEvent("host_overlay", {engine::textField("screen", name)});
    if (modalOverlay) modalOverlay->removeFromParentAndCleanup(true);
    engine::assignRetained(modalOverlay, static_cast<ModalOverlay*>(overlay));
    attach(modalOverlay, 2);
}

void HostOverlays::openQuitDialog() {
    // The dialog only sets the flag; the host has to ask `quitChosen` and end the run itself.
    openModal(QuitDialog::create([this] { quitting = true; }), "quit_dialog");
}

void HostOverlays::openLeaderboard(const LeaderboardView& view) {
    openModal(ServicesScreen::createLeaderboard(view), "leaderboard");
}

void HostOverlays::openAchievements(const std::vector<AchievementView>& views) {
    openModal(ServicesScreen::createAchievements(views), "achievements");
}

void HostOverlays::showNote(const std::string& text) {
    if (!noteOverlay) {
        // Made on first use and then reused for later notes; the extra reference keeps it alive
        // while it has no parent.
        noteOverlay = OverlayNote::create();
        noteOverlay->retain();
    }
    attach(noteOverlay, 3);
    // Above the controls hint when that is up, so neither hides the other.
    noteOverlay->show(text, hintIsDue() ? ControlsHint::kStripHeight : 0.0f);
    engine::emitEvent("host_overlay",
                      {engine::textField("screen", "note"), engine::textField("text", text)});
}

bool HostOverlays::hintIsDue() const {
    if (!hintWanted) return false;
    // Either a paused run or a tutorial still on screen is enough. On another screen the cast
    // gives null and the hint is not due.
    GameFieldBaseScene* play = runningScreen<GameFieldBaseScene>();
    return play && (play->paused || play->tutorialSprite);
}

void HostOverlays::attach(engine::Node* node, int depthAbove) {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    if (!running || node->getParent() == running) return;
    // Removal may drop the old parent's reference, so a local one keeps the node alive until the
    // new scene holds it. A node already in the running scene returned above, which makes calling
    // this every frame cheap. The hint sits at 10001, a modal overlay at 10002 and the note at
    // 10003.
    node->retain();
    node->removeFromParentAndCleanup(false);
    running->addChild(node, kDepth + depthAbove);
    node->release();
}

void HostOverlays::afterFrame(float dt) {
    if (modalOverlay && modalOverlay->isClosed()) {
        modalOverlay->removeFromParentAndCleanup(true);
        engine::safeRelease(modalOverlay);
    }
    if (modalOverlay) attach(modalOverlay, 2);
    if (noteOverlay) {
        noteOverlay->step(dt);
        attach(noteOverlay, 3);
    }
    if (hintIsDue() && !hint) {
        hint = ControlsHint::create();
        hint->retain();
    }
    if (hint) {
        // Once made, the hint is hidden and shown rather than destroyed when it stops being due.
        hint->setVisible(hintIsDue());
        attach(hint, 1);
    }
}

}  // namespace brinefall
