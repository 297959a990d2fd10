#include "Classes/MainMenu.h"

#include <cstdio>

#include "Classes/ConfigFile.h"
#include "Classes/NodeFactory.h"
#include "Classes/ScreenDensity.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

engine::Scene* MainMenu::scene() { return sceneWithLayer<MainMenu>(); }

MainMenu* MainMenu::create() { return createInitialised<MainMenu>(); }

bool MainMenu::init() {
    if (!Layer::init()) return false;
    std::printf("MAIN MENU INIT ");
    std::fflush(stdout);
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!images) return true;
    const engine::Size visible = engine::Director::shared().visibleSize();
    engine::Sprite* background =
        engine::Sprite::create(ConfigFile::imagePath(images->textForKey("QX_BackGround-image")));
    background->setScale(ScreenDensity::pictureScale());
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background);
    return true;
}
