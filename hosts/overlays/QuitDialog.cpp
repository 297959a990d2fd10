/*
 * Asks whether to quit, with a panel, a question and two captioned buttons around the middle of
 * the visible area. Either button closes the dialog, and only the quit button also runs the
 * caller's function.
 */
#include "hosts/overlays/QuitDialog.h"

#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/overlays/OverlayLook.h"

namespace brinefall {

namespace {
const engine::Size kPanelSize(200.0f, 150.0f);
constexpr float kTitleRise = 45.0f;
constexpr float kButtonSpacing = 45.0f;
constexpr float kButtonDrop = 10.0f;
}  // namespace

QuitDialog* QuitDialog::create(std::function<void()> quit) {
    return createInitialised<QuitDialog>(std::move(quit));
}

bool QuitDialog::init(std::function<void()> quit) {
    if (!ModalOverlay::init()) return false;
    const engine::Size size = engine::Director::shared().visibleSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    // The panel is added after the base class's menu but at the default depth, so the menu at
    // depth 1 still draws over it.
    addChild(OverlayLook::panel(centre, kPanelSize));
    engine::LabelBMFont* question = OverlayLook::title("QUIT BRINEFALL?");
    question->setPosition(centre.x, centre.y + kTitleRise);
    addChild(question, 2);

    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!images) return true;
    engine::MenuItemSprite* stay = OverlayLook::captionedButton(*images, "GUI_ContinueButton-image",
                                                                "STAY", [this] { close(); });
    stay->setPosition(centre.x - kButtonSpacing, centre.y - kButtonDrop);
    // The caller's function moves into this button's callback. The dialog is marked closed before
    // that function runs.
    engine::MenuItemSprite* leave = OverlayLook::captionedButton(
        *images, "GUI_BackButton-image", "QUIT", [this, quit = std::move(quit)] {
            close();
            quit();
        });
    leave->setPosition(centre.x + kButtonSpacing, centre.y - kButtonDrop);
    // The order sets the focus: the first button added gets it, so Accept pressed right after
    // opening stays in the game. Swapping these two lines would make it quit.
    addButton(stay, true);
    addButton(leave, false);
    return true;
}

}  // namespace brinefall
