/*
 * Builds the title screen from two configuration files, with the background at depth 0 and the
 * logo above it at depth 1. Either part can be absent without init() failing. Each frame is handed
 * on to the logo, if there is one.
 */
#include "Classes/MainMenu.h"

#include <cstdio>

#include "Classes/ConfigFile.h"
#include "Classes/NodeFactory.h"
#include "Classes/ScreenDensity.h"
#include "Classes/UIItem.h"
#include "engine/scene/Sprite.h"

engine::Scene* MainMenu::scene() { return sceneWithLayer<MainMenu>(); }

MainMenu* MainMenu::create() { return createInitialised<MainMenu>(); }

bool MainMenu::init() {
    if (!Layer::init()) return false;
    std::printf("MAIN MENU INIT ");
    // The text has no line end, so without the flush it could stay in the buffer.
    std::fflush(stdout);
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    // Without the game file the menu counts as portrait, and the background starts at x = 0.
    if (images) addBackground(*images, gameInfo && ConfigFile::isLandscape(*gameInfo));
    gameLogo = UIItem::create("GUI_GameLogo-image");
    if (gameLogo) addChild(gameLogo, 1);
    scheduleUpdate();
    return true;
}

void MainMenu::addBackground(const engine::PlistDictionary& images, bool landscape) {
    engine::Sprite* background =
        engine::Sprite::create(ConfigFile::imagePath(images.textForKey("QX_BackGround-image")));
    background->setScale(ScreenDensity::backgroundScale());
    background->setAnchorPoint(engine::Vec2::ZERO);
    // Landscape menus show the picture shifted left, as the scrolling field starts it.
    background->setPosition(landscape ? -50.0f : 0.0f, 0.0f);
    addChild(background, 0);
}

void MainMenu::update(float dt) {
    if (gameLogo) gameLogo->update(dt);
}
