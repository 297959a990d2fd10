/*
 * Makes the panels, text and captioned buttons that the overlays share, from fixed colours and the
 * game's own menu style. Each function returns a new node and keeps no hold on it; the caller
 * places it and adds it to a parent.
 */
#include "hosts/overlays/OverlayLook.h"

#include "Classes/common/MenuStyle.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/text/LabelBMFont.h"

namespace brinefall {

namespace OverlayLook {

const engine::Color3B kHighlight(255, 192, 64);

namespace {
const engine::Color4B kRim(242, 185, 59, 255);
const engine::Color4B kSea(19, 38, 59, 255);
constexpr float kRimWidth = 3.0f;
constexpr float kCaptionScale = 0.8f;
constexpr float kCaptionGap = 4.0f;
}  // namespace

// The rim is a full-size layer with a smaller one inside it: a 200 by 150 panel holds a 194 by 144
// sea at (3, 3). The rim is what is returned, so the sea moves with it.
engine::Node* panel(const engine::Vec2& centre, const engine::Size& size) {
    engine::LayerColor* rim = engine::LayerColor::create(kRim, size.width, size.height);
    rim->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    engine::LayerColor* sea =
        engine::LayerColor::create(kSea, size.width - 2 * kRimWidth, size.height - 2 * kRimWidth);
    sea->setPosition(kRimWidth, kRimWidth);
    rim->addChild(sea);
    return rim;
}

engine::LabelBMFont* title(const std::string& text) {
    return engine::LabelBMFont::create(text, MenuStyle::popupFont(), engine::TextAlignment::Center);
}

engine::LabelBMFont* counter(const std::string& text) {
    return engine::LabelBMFont::create(text, MenuStyle::counterFont(),
                                       engine::TextAlignment::Center);
}

engine::MenuItemSprite* captionedButton(const engine::PlistDictionary& images, const char* imageKey,
                                        const std::string& caption, std::function<void()> pressed) {
    // The wrapper drops the sender and calls `pressed` without testing it, so it must not be an
    // empty function.
    engine::MenuItemSprite* button =
        MenuStyle::button(MenuStyle::configuredFrame(images, imageKey),
                          [pressed = std::move(pressed)](engine::Ref*) { pressed(); });
    engine::LabelBMFont* label = title(caption);
    const engine::Size size = button->getContentSize();
    label->setScale(kCaptionScale);
    // In the button's own coordinates, where 0 is its bottom edge: a label 20 high is centred at
    // -20 * 0.8 / 2 - 4 = -12, which puts its top 4 below the button.
    label->setPosition(size.width / 2,
                       -label->getContentSize().height * kCaptionScale / 2 - kCaptionGap);
    button->addChild(label);
    return button;
}

}  // namespace OverlayLook

}  // namespace brinefall
