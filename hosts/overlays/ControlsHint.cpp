/*
 * Builds a dark strip as wide as the visible area with two centred lines of text on it. Everything
 * is laid out once in `init` from the visible size at that moment, and nothing here moves or hides
 * it later.
 */
#include "hosts/overlays/ControlsHint.h"

#include "Classes/common/NodeFactory.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/overlays/OverlayLook.h"

namespace brinefall {

namespace {
constexpr const char* kLines[] = {
    "STEER: ARROWS, W A S D, LEFT STICK    FIRE: SPACE, RIGHT MOUSE BUTTON, A",
    "PAUSE: ESC, P, START    MENUS: ARROWS AND ENTER    SOUND: M, - AND +",
};
constexpr float kLineHeight = 13.0f;
constexpr float kTextScale = 0.6f;
constexpr uint8_t kStripAlpha = 170;
}  // namespace

ControlsHint* ControlsHint::create() { return createInitialised<ControlsHint>(); }

bool ControlsHint::init() {
    if (!Node::init()) return false;
    const engine::Size visible = engine::Director::shared().visibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kStripAlpha), visible.width,
                                        kStripHeight));
    // Starts half a line above the strip's middle and steps down one line each time: 17 + 6.5 =
    // 23.5 for the first, 10.5 for the second, so the pair is centred.
    float y = kStripHeight / 2 + kLineHeight / 2;
    for (const char* line : kLines) {
        engine::LabelBMFont* label = OverlayLook::title(line);
        label->setScale(kTextScale);
        label->setPosition(visible.width / 2, y);
        addChild(label, 1);
        y -= kLineHeight;
    }
    return true;
}

}  // namespace brinefall
