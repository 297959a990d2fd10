/*
 * Turns keys, touches and pointer moves into presses and focus changes on a single menu.
 * Subclasses call `init` first, which makes that menu, and then add their buttons. Keys and the
 * pointer share the menu's focused item, while a touch keeps its own button from Begin until it
 * ends. Closing only raises a flag for the owner to notice.
 */
#include "hosts/overlays/ModalOverlay.h"

#include <algorithm>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace brinefall {

namespace {

constexpr uint8_t kDimming = 200;

std::vector<engine::MenuItem*> buttonsOf(const engine::Menu& menu) {
    std::vector<engine::MenuItem*> buttons;
    for (engine::Node* child : menu.getChildren())
        if (auto* button = dynamic_cast<engine::MenuItem*>(child)) buttons.push_back(button);
    return buttons;
}

}  // namespace

ModalOverlay::~ModalOverlay() { engine::safeRelease(touchedButton); }

bool ModalOverlay::init() {
    if (!Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimming)));
    menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 1);
    return true;
}

void ModalOverlay::addButton(engine::MenuItem* button, bool isBack) {
    menu->addChild(button);
    if (isBack) menu->setBackItem(button);
    // The first button added is where the focus starts, and it shows at once.
    if (!menu->getFocusedItem()) menu->setFocusedItem(button);
}

engine::MenuItem* ModalOverlay::focusedButton() const { return menu->getFocusedItem(); }

void ModalOverlay::moveFocus(int step) {
    const std::vector<engine::MenuItem*> buttons = buttonsOf(*menu);
    if (buttons.empty()) return;
    const auto at = std::find(buttons.begin(), buttons.end(), menu->getFocusedItem());
    const long count = static_cast<long>(buttons.size());
    // With nothing focused, counting starts from the first button.
    const long from = at == buttons.end() ? 0 : at - buttons.begin();
    // The remainder of a negative number is negative in C++, so `count` is added before the second
    // one. With two buttons, a step of -1 from 0 gives -1, then 1: the focus wraps to the last
    // button.
    menu->setFocusedItem(
        buttons[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

void ModalOverlay::key(engine::Key key) {
    switch (key) {
        case engine::Key::Up:
        case engine::Key::Left:
            moveFocus(-1);
            break;
        case engine::Key::Down:
        case engine::Key::Right:
            moveFocus(1);
            break;
        case engine::Key::Accept:
            if (engine::MenuItem* focused = menu->getFocusedItem()) {
                focused->activate();
            } else {
                // With no focus there is nothing to press, so Accept only puts the focus on the
                // first button.
                moveFocus(0);
            }
            break;
        default:
            // Every key other than the directions and Accept acts as Back.
            if (engine::MenuItem* back = menu->getBackItem()) back->activate();
            break;
    }
}

void ModalOverlay::touch(engine::TouchPhase phase, const engine::Vec2& point) {
    if (phase == engine::TouchPhase::Begin) {
        // A touch that begins off the buttons leaves this null, and the rest of it is then
        // ignored.
        engine::assignRetained(touchedButton, menu->itemForTouch(point));
        if (touchedButton) touchedButton->selected();
        return;
    }
    if (!touchedButton || phase == engine::TouchPhase::Move) return;
    engine::MenuItem* button = touchedButton;
    // The member is cleared before the button's callback runs, so the local reference keeps the
    // button alive until `activate` has returned.
    button->retain();
    engine::safeRelease(touchedButton);
    button->unselected();
    // Lifting elsewhere, or a cancelled touch, only takes the pressed look away.
    if (phase == engine::TouchPhase::End && menu->itemForTouch(point) == button) button->activate();
    button->release();
}

void ModalOverlay::pointAt(const engine::Vec2& point) {
    // A pointer off the buttons leaves the focus where it was.
    if (engine::MenuItem* under = menu->itemForTouch(point)) menu->setFocusedItem(under);
}

}  // namespace brinefall
