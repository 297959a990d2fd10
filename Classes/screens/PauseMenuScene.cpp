/*
 * Builds a dimmed overlay with three buttons in a row and turns each tap into a call on the play
 * scene or the director. init() lays everything out; the callbacks run later, from the menu.
 * Restart and continue go through playScene, which nothing here sets, so whoever opens the menu
 * must assign it; while it is null, those two buttons do nothing.
 */
#include "Classes/screens/PauseMenuScene.h"

#include <vector>

#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"

engine::Scene* PauseMenuScene::scene() { return sceneWithLayer<PauseMenuScene>(); }

PauseMenuScene* PauseMenuScene::create() { return createInitialised<PauseMenuScene>(); }

bool PauseMenuScene::init() {
    if (!Layer::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    // Without the image configuration the overlay still opens, as a dark layer with no buttons.
    if (!images) return true;

    const engine::Size size = engine::Director::shared().visibleSize();
    // One row per button, left to right. With a visible width of 480 the centres land at x = 160,
    // 240 and 320.
    const struct {
        const char* key;
        float offset;
        void (PauseMenuScene::*target)(engine::Ref*);
    } buttons[] = {
        {"GUI_BackButton-image", -kButtonSpacing, &PauseMenuScene::menuBackCallback},
        {"GUI_RestartButton-image", 0.0f, &PauseMenuScene::menuRestartCallback},
        {"GUI_ContinueButton-image", kButtonSpacing, &PauseMenuScene::menuContinueCallback},
    };
    std::vector<engine::MenuItem*> items;
    for (const auto& button : buttons) {
        // The member pointer is copied into the lambda because the table is local and gone by the
        // time a button is tapped.
        engine::MenuItemSprite* item = MenuStyle::button(
            MenuStyle::configuredFrame(*images, button.key),
            [this, target = button.target](engine::Ref* sender) { (this->*target)(sender); });
        item->setPosition(size.width / 2 + button.offset, size.height / 2);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::create(items);
    // Relies on the continue button being the last row of the table.
    menu->setStartItem(items.back());  // continue
    menu->setPosition(0, 0);
    addChild(menu, 1);
    return true;
}

void PauseMenuScene::menuBackCallback(engine::Ref*) {
    engine::Director::shared().popScene();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopBackgroundMusic();
    // The music has already stopped, so a missing sound configuration leaves silence.
    if (const engine::PlistDictionary* sounds = ConfigFile::load(ConfigFile::kSoundsInfo)) {
        audio.playBackgroundMusic(ConfigFile::soundPath(sounds->textForKey("GUI_MainMenu-music")),
                                  true);
    }
    // Leaving a run scores nothing.
    GameFieldBaseScene::reportRunOver(0);
}

void PauseMenuScene::menuRestartCallback(engine::Ref*) {
    // Closing the overlay releases this menu: nothing of it is touched afterwards.
    GameFieldBaseScene* scene = playScene;
    if (!scene) return;
    scene->gameRestart();
    scene->removePauseMenu();
}

void PauseMenuScene::menuContinueCallback(engine::Ref*) {
    if (playScene) playScene->removePauseMenu();
}
