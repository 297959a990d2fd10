/*
 * Sends input to the shipped screens the way the desktop host does: events are delivered first,
 * then the engine steps, then the overlays get a sixtieth of a second of their own. Key presses
 * and taps are built from two such frames, one for the press and one for the release. Each input
 * helper passes on the false that means the events quit, so a test can tell a quit from input that
 * was merely handled. Overlays, settings and sound are shared by the whole process, hence the
 * defaults in set-up and the reset in tear-down.
 */
#include "tests/host/OverlayTestSupport.h"

#include "Classes/screens/MainMenu.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/common/DesktopSettings.h"
#include "hosts/common/HostInput.h"
#include "hosts/common/SoundKeys.h"
#include "hosts/overlays/HostOverlays.h"

using brinefall::HostEvent;

void OverlayTest::SetUp() {
    PlayTest::SetUp();
    // Set before the save below, so that files meant for the user directory land in this test's
    // temporary folder.
    engine::FileUtils::shared().setUserDataDirectory(userData.path());
    // The settings store and the sound outlive a test in the process: each starts from the
    // player's defaults, as a repeated run must.
    const brinefall::DesktopSettings defaults;
    defaults.save();
    brinefall::applySound(defaults);
    brinefall::HostOverlays::shared().setControlsHintWanted(true);
}

void OverlayTest::TearDown() {
    brinefall::HostOverlays::shared().reset();
    PlayTest::TearDown();
}

void OverlayTest::openMainMenu() {
    // Clearing first lets one test open the menu several times, each time with no scenes left from
    // before.
    clearScenes();
    engine::Director::shared().runWithScene(MainMenu::scene());
    step();
}

bool OverlayTest::frame(const std::vector<HostEvent>& input) {
    const bool going = brinefall::deliverHostEvents(input);
    // After a quit neither the engine nor the overlays run, so the caller sees the state exactly
    // as the quit left it.
    if (going) {
        step();
        brinefall::HostOverlays::shared().afterFrame(1.0f / 60.0f);
    }
    return going;
}

bool OverlayTest::pressKey(const std::string& name) {
    HostEvent down = HostEvent::plain(HostEvent::Kind::KeyDown);
    down.key = name;
    HostEvent up = HostEvent::plain(HostEvent::Kind::KeyUp);
    up.key = name;
    // If the press already quits, the release is not sent.
    return frame({down}) && frame({up});
}

engine::Vec2 OverlayTest::pixelsOf(const engine::Vec2& point) const {
    engine::Director& director = engine::Director::shared();
    // Points count y upwards and host pixels count it downwards, so y is flipped; one scale, taken
    // from the heights, serves both axes. With a frame 720 pixels high and 360 points visible the
    // scale is 2, and point (10, 350) becomes pixel (20, 20).
    const float pixelsPerPoint = director.frameSize().height / director.visibleSize().height;
    return engine::Vec2(point.x * pixelsPerPoint,
                        (director.visibleSize().height - point.y) * pixelsPerPoint);
}

engine::Vec2 OverlayTest::centreOf(const engine::Node* node) const {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool OverlayTest::tapAt(const engine::Vec2& point) {
    const engine::Vec2 at = pixelsOf(point);
    return frame({HostEvent::touch(HostEvent::Kind::TouchDown, 0, at.x, at.y)}) &&
           frame({HostEvent::touch(HostEvent::Kind::TouchUp, 0, at.x, at.y)});
}

bool OverlayTest::tapOn(const engine::Node* node) { return tapAt(centreOf(node)); }

HostEvent OverlayTest::hoverOn(const engine::Node* node) const {
    const engine::Vec2 at = pixelsOf(centreOf(node));
    return HostEvent::touch(HostEvent::Kind::Hover, 0, at.x, at.y);
}

std::vector<std::string> OverlayTest::texts(const engine::Node* node) {
    // A node's own text comes before its children's, and hidden labels are included.
    std::vector<std::string> found;
    if (auto* label = dynamic_cast<const engine::LabelBMFont*>(node))
        found.push_back(label->getString());
    for (const engine::Node* child : node->getChildren()) {
        const std::vector<std::string> inner = texts(child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}
