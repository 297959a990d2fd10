/*
 * Finds where to touch a button by the picture it shows. A look is resolved to a sprite frame,
 * through the images config or by frame name, and the node tree is then searched for a menu item
 * whose normal image uses that frame. The same walk tells whether a point misses the items of
 * every menu.
 */
#include "hosts/desktop/bot/ScreenButtons.h"

#include "Classes/common/MenuStyle.h"
#include "Classes/config/ConfigFile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace brinefall {

namespace {

// Depth first, a node before its children; `node` must not be null.
template <typename Visit>
void forEachMenu(engine::Node* node, Visit visit) {
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) visit(*menu);
    for (engine::Node* child : node->getChildren()) forEachMenu(child, visit);
}

// Compares frame pointers, so a null `look` would match a sprite without a frame; pressPoint
// rejects null first.
bool shows(const engine::MenuItem& item, const engine::SpriteFrame* look) {
    const auto* button = dynamic_cast<const engine::MenuItemSprite*>(&item);
    const auto* normal =
        button ? dynamic_cast<const engine::Sprite*>(button->getNormalImage()) : nullptr;
    return normal && normal->getSpriteFrame() == look;
}

engine::Vec2 centreOf(const engine::MenuItem& item) {
    const engine::Size size = item.getContentSize();
    return item.convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

engine::SpriteFrame* configuredLook(const char* key) {
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    return images ? MenuStyle::configuredFrame(*images, key) : nullptr;
}

engine::SpriteFrame* namedLook(const char* frameName) {
    return engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
}

std::optional<engine::Vec2> pressPoint(engine::Node* root, const engine::SpriteFrame* look) {
    std::optional<engine::Vec2> found;
    if (!root || !look) return found;
    forEachMenu(root, [&](engine::Menu& menu) {
        for (engine::Node* child : menu.getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            // The walk cannot stop early, so `found` makes the first match in tree order win.
            if (found || !item || !shows(*item, look)) continue;
            const engine::Vec2 point = centreOf(*item);
            // Its menu must give this item the touch at its centre, or a tap there would not press
            // it.
            if (menu.itemForTouch(point) == item) found = point;
        }
    });
    return found;
}

bool clearOfButtons(engine::Node* root, engine::Vec2 point) {
    bool clear = true;
    if (root)
        forEachMenu(root, [&](engine::Menu& menu) { clear = clear && !menu.itemForTouch(point); });
    return clear;
}

}  // namespace brinefall
