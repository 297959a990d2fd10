/*
 * Shows a line of text on a strip for as long as a countdown lasts. `show` lays both out and
 * starts the countdown, `step` runs it down and fades them, and at zero the node hides itself but
 * can be shown again. The owner must call `step` each frame, or the note stays up.
 */
#include "hosts/overlays/OverlayNote.h"

#include <algorithm>

#include "Classes/common/NodeFactory.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/overlays/OverlayLook.h"

namespace brinefall {

namespace {
constexpr float kFloorGap = 2.0f;
// Smaller than the counters it is written in, to fit under the main menu's lowest buttons.
constexpr float kTextScale = 0.7f;
constexpr float kStripPadding = 10.0f;
constexpr float kStripOpacity = 170.0f;
}  // namespace

OverlayNote* OverlayNote::create() { return createInitialised<OverlayNote>(); }

bool OverlayNote::init() {
    if (!Node::init()) return false;
    // The size is only a placeholder, since `show` fits the strip to each text.
    strip = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 1.0f, 1.0f);
    addChild(strip);
    label = OverlayLook::counter("");
    label->setScale(kTextScale);
    addChild(label, 1);
    setShade(0.0f);
    return true;
}

const std::string& OverlayNote::text() const { return label->getString(); }

void OverlayNote::show(const std::string& text, float floor) {
    label->setString(text);
    const engine::Size visible = engine::Director::shared().visibleSize();
    // The content size leaves out the label's scale, so it is applied by hand before the strip is
    // measured.
    const engine::Size unscaled = label->getContentSize();
    const engine::Size size(unscaled.width * kTextScale, unscaled.height * kTextScale);
    // Stacks up from the floor. For a floor of 34 and text 14 high after scaling, the centre is 34
    // + 2 + 5 + 7 = 48, and the strip runs from 36 to 60.
    const engine::Vec2 centre(visible.width / 2,
                              floor + kFloorGap + kStripPadding / 2 + size.height / 2);
    label->setPosition(centre.x, centre.y);
    strip->setContentSize(
        engine::Size(size.width + 2 * kStripPadding, size.height + kStripPadding));
    strip->setPosition(centre.x - size.width / 2 - kStripPadding,
                       centre.y - size.height / 2 - kStripPadding / 2);
    remaining = kStandSeconds + kFadeSeconds;
    setShade(1.0f);
}

void OverlayNote::step(float dt) {
    if (remaining <= 0.0f) return;
    remaining = std::max(0.0f, remaining - dt);
    // Full strength until the last 0.4 seconds, then in proportion: with 0.1 seconds left the
    // shade is 0.25.
    setShade(std::min(1.0f, remaining / kFadeSeconds));
}

void OverlayNote::setShade(float visible) {
    label->setOpacity(static_cast<uint8_t>(255.0f * visible));
    // The strip fades from its own lower opacity: at half shade it has 85 and the text 127.
    strip->setOpacity(static_cast<uint8_t>(kStripOpacity * visible));
    setVisible(visible > 0.0f);
}

}  // namespace brinefall
