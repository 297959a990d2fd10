/*
 * Puts the splash picture on screen and leaves the heavier work to a later callback. init() builds
 * the sprite and asks for the sheets to be prefetched. The scheduled continueLoading() then adds
 * those sheets to the shared frame cache, reports the sprite load as finished and pushes the menu
 * scene. The shared caches carry the results from one step to the next and on to later screens.
 */
#include "Classes/startup/SplashScene.h"

#include "Classes/common/NodeFactory.h"
#include "Classes/common/ScreenDensity.h"
#include "Classes/config/SpriteSheets.h"
#include "Classes/screens/BackgroundScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

engine::Scene* SplashScene::scene() { return sceneWithLayer<SplashScene>(); }

SplashScene* SplashScene::create() { return createInitialised<SplashScene>(); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::shared().visibleSize();
    splashSprite = engine::Sprite::create("Images/splash.png");
    splashSprite->setScale(ScreenDensity::pictureScale());
    splashSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor in the middle of the picture, this is its centre: (284.5, 160) on a visible
    // area of 569 x 320.
    splashSprite->setPosition(visible.width / 2, visible.height / 2);
    addChild(splashSprite, 0);
    // The sheets decode on threads of their own while the splash shows.
    for (const char* sheet : kSpriteSheets)
        engine::SpriteFrameCache::shared().prefetchSpriteFrames(sheet);
    schedule(&SplashScene::continueLoading, 0.1f, 0, 0.0f);
    return true;
}

void SplashScene::continueLoading() {
    engine::log("continue loading");
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Goes through the same list as the prefetch in init(), so a sheet added there is registered
    // here too.
    for (const char* sheet : kSpriteSheets) frames.addSpriteFramesWithFile(sheet);
    QX::GameCenter::notifyFinishedSpriteLoad();
    engine::Director::shared().pushScene(MainMenu::scene());
    // What the next screens show decodes while the player looks at the menu, not in the
    // frame that opens them.
    BackgroundScene::prefetchPictures();
    engine::TextureCache::shared().prefetchImage(GameFieldBaseScene::kTutorialPicture);
}
