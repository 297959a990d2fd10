/*
 * Creates a sprite from a configured picture, places it by its layout entry and makes it pulse by
 * varying its width and height over time. create gives up without a picture key, while init
 * accepts a missing layout entry; update acts only on the flag that init read.
 */
#include "Classes/config/UIItem.h"

#include <cmath>

#include "Classes/common/FrameLookup.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/config/GameController.h"

namespace {
// 10 pi seconds is fifty whole periods of the pulse: wrapping there keeps it seamless.
constexpr double kWrapSeconds = 31.41592653589793;
}  // namespace

UIItem* UIItem::create(const char* name) {
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!images || !images->hasKey(name)) return nullptr;
    UIItem* item = new UIItem();
    item->initWithSpriteFrame(FrameLookup::frameNamed(images->objectForKey(name)));
    item->init(name);
    item->autorelease();
    return item;
}

void UIItem::init(const char* name) {
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistDictionary* entry =
        gameInfo ? GameController::layoutEntry(*gameInfo, name) : nullptr;
    if (!entry) return;
    setPosition(GameController::layoutPosition(*entry));
    bouncing = entry->flagForKey("GUI_AnimateBouncing");
}

void UIItem::update(float dt) {
    if (!bouncing) return;
    bounceTime += dt;
    // Ten radians per second make one pulse last about 0.63 seconds. At bounceTime 0 the sine
    // gives a horizontal scale of 1.05 and the cosine a vertical scale of 1.1.
    const float u = bounceTime * 10.0f;
    // Both scales swing between 1.0 and 1.1, a quarter period apart.
    setScaleX(static_cast<float>(1.0 + 0.1 * (std::sin(static_cast<double>(u)) + 1.0) / 2.0));
    setScaleY(static_cast<float>(1.0 + 0.1 * (std::cos(static_cast<double>(u)) + 1.0) / 2.0));
    if (bounceTime > kWrapSeconds) bounceTime = 0.0f;
}
