/*
 * Scrolls a two-layer backdrop endlessly by moving pairs of identical sprites and putting a pair
 * back once its first copy has gone. init reads speeds, orientation and picture names from the
 * configuration and lays the copies out; the scheduled update then turns elapsed time into a
 * distance for each layer. Both layers share the orientation, the scale and the speed factor, but
 * each wraps on its own. The same placing functions do the first layout and the wraps.
 */
#include "Classes/screens/BackgroundScene.h"

#include "Classes/common/NodeFactory.h"
#include "Classes/common/ScreenDensity.h"
#include "Classes/config/ConfigFile.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"

using engine::Vec2;

namespace {

constexpr const char* kMiddleImageKey = "QX_MidGround-image";

// The second copy overlaps the first by one point, so no gap shows between them.
constexpr float kOverlap = 1.0f;

engine::Size visibleSize() { return engine::Director::shared().visibleSize(); }

void moveBy(engine::Sprite* copy, const Vec2& offset) {
    copy->setPosition(copy->getPosition() + offset);
}

}  // namespace

engine::Scene* BackgroundScene::scene() { return sceneWithLayer<BackgroundScene>(); }

BackgroundScene* BackgroundScene::create() { return createInitialised<BackgroundScene>(); }

// Uses the same keys and path building as init, so the pictures decoded ahead are the ones the
// sprites ask for later. Without the picture configuration it does nothing.
void BackgroundScene::prefetchPictures() {
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!images) return;
    engine::TextureCache& textures = engine::TextureCache::shared();
    textures.prefetchImage(ConfigFile::imagePath(images->textForKey("QX_BackGround-image")));
    if (images->hasKey(kMiddleImageKey))
        textures.prefetchImage(ConfigFile::imagePath(images->textForKey(kMiddleImageKey)));
}

bool BackgroundScene::init() {
    if (!Layer::init()) return false;
    speedFactor = 1.0f;
    scrolling = true;
    layerScale = ScreenDensity::backgroundScale();
    // The orientation has to be known before the copies are placed below. If this configuration
    // cannot be loaded, both speeds stay 0 and the layout stays portrait.
    if (const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo)) {
        backSpeed = gameInfo->floatForKey("GFB_BackGround_speed");
        midSpeed = gameInfo->floatForKey("GFB_MidGround_speed");
        landscape = ConfigFile::isLandscape(*gameInfo);
    }
    if (const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo)) {
        const std::string backPath =
            ConfigFile::imagePath(images->textForKey("QX_BackGround-image"));
        backFirst = addCopy(backPath);
        backSecond = addCopy(backPath);
        placeBack();
        if (images->hasKey(kMiddleImageKey)) addMiddleLayer(images->textForKey(kMiddleImageKey));
    }
    scheduleUpdate();
    return true;
}

engine::Sprite* BackgroundScene::addCopy(const std::string& path) {
    engine::Sprite* copy = engine::Sprite::create(path);
    copy->setScale(layerScale);
    addChild(copy, 0);
    return copy;
}

void BackgroundScene::addMiddleLayer(const std::string& fileName) {
    const std::string path = ConfigFile::imagePath(fileName);
    // The second copy goes in first: both draw above the back layer, the first on top.
    midSecond = addCopy(path);
    midFirst = addCopy(path);
    const Vec2 anchor = landscape ? Vec2(0.0f, 0.5f) : Vec2(0.5f, 0.0f);
    midFirst->setAnchorPoint(anchor);
    midSecond->setAnchorPoint(anchor);
    // Landscape ignores this argument. In portrait, with a screen 480 points high and a scaled
    // picture of 1000, the copies start at -480 and 519, so the first wrap comes after 520 points
    // and later ones after about 1000.
    placeMiddle(-visibleSize().height);
}

// The content size leaves out the sprite's own scale, so it is applied here to get lengths that
// can be used as positions.
engine::Size BackgroundScene::scaledSize(const engine::Sprite* copy) const {
    const engine::Size size = copy->getContentSize();
    return engine::Size(size.width * layerScale, size.height * layerScale);
}

void BackgroundScene::placeBack() {
    const engine::Size size = scaledSize(backFirst);
    backFirst->setAnchorPoint(Vec2::ZERO);
    backSecond->setAnchorPoint(Vec2::ZERO);
    backFirst->setPosition(0.0f, 0.0f);
    backSecond->setPosition(landscape ? Vec2(size.width - kOverlap, 0.0f)
                                      : Vec2(0.0f, size.height - kOverlap));
}

void BackgroundScene::placeMiddle(float portraitStartY) {
    const engine::Size size = scaledSize(midFirst);
    const engine::Size visible = visibleSize();
    if (landscape) {
        midFirst->setPosition(0.0f, visible.height / 2);
        midSecond->setPosition(size.width - kOverlap, visible.height / 2);
    } else {
        midFirst->setPosition(visible.width / 2, portraitStartY);
        midSecond->setPosition(visible.width / 2, portraitStartY + size.height - kOverlap);
    }
}

void BackgroundScene::update(float dt) {
    if (!scrolling) return;
    // A configured speed of 6 at factor 1 gives 60 points per second, or 1 point in a frame of
    // 1/60 s. One null check is enough, as init creates both back copies together.
    if (backFirst) scrollBack(backSpeed * kSpeedUnit * speedFactor * dt);
    if (midFirst && midSecond) scrollMiddle(midSpeed * kSpeedUnit * speedFactor * dt);
}

void BackgroundScene::scrollBack(float distance) {
    const Vec2 offset = landscape ? Vec2(-distance, 0.0f) : Vec2(0.0f, -distance);
    moveBy(backFirst, offset);
    moveBy(backSecond, offset);
    const engine::Size size = scaledSize(backFirst);
    // With a scaled length of 1000 the second copy starts at 999. Once the first is past -1000,
    // the second stands near 0, where placeBack puts the first, so the picture hardly shifts.
    const bool passed = landscape ? backFirst->getPosition().x < -size.width
                                  : backFirst->getPosition().y < -size.height;
    if (passed) placeBack();
}

void BackgroundScene::scrollMiddle(float distance) {
    const Vec2 offset = landscape ? Vec2(-distance, 0.0f) : Vec2(0.0f, -distance);
    moveBy(midFirst, offset);
    moveBy(midSecond, offset);
    const engine::Size size = scaledSize(midFirst);
    const bool passed = landscape ? midFirst->getPosition().x <= -size.width
                                  : midFirst->getPosition().y <= -size.height;
    if (passed) placeMiddle(0.0f);
}
