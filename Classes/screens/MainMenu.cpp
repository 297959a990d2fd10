/*
 * Builds the title screen and leads from it to a run, the character selection or the host's pages.
 * init() starts the music, reads the game and image configuration, counts the roster and adds the
 * background, the buttons and the logo. The roster count then decides where the start button goes.
 * Every button callback plays the tap sound first. startRun() holds the last step into play: it
 * swaps the music and pushes the play scene over the current one.
 */
#include "Classes/screens/MainMenu.h"

#include <cstdio>

#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/common/ScreenDensity.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/config/GameController.h"
#include "Classes/config/UIItem.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kButtonZ = 2;
// The maker's page and achievements buttons sit this share of the width left of their
// layout points, beside the button laid out there.
constexpr float kNeighbourShift = 0.08f;

float visibleWidth() { return engine::Director::shared().visibleSize().width; }

// Music is replaced, never mixed.
void playLoopingMusic(const engine::PlistDictionary& sounds, const char* key) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(ConfigFile::soundPath(sounds.textForKey(key)), true);
}

engine::Vec2 layoutPosition(const char* name) {
    return GameController::sharedGameController()->getPositionOfUIItem(name);
}

// The leaderboard and achievements screens are the host's; until the host is there, their
// buttons ask for a sign-in instead.
void showFromHostOrSignIn(void (*show)()) {
    // jvmReady is read at each tap, so the same button opens the screen once the host has come up.
    if (QX::GameCenter::shared()->jvmReady) {
        show();
    } else {
        QX::GameCenter::playerLogin();
    }
}

}  // namespace

engine::Scene* MainMenu::scene() { return sceneWithLayer<MainMenu>(); }

MainMenu* MainMenu::create() { return createInitialised<MainMenu>(); }

void MainMenu::startRun() {
    // Without the sound configuration the run still starts, with the music left as it was.
    if (const engine::PlistDictionary* sounds = ConfigFile::load(ConfigFile::kSoundsInfo)) {
        playLoopingMusic(*sounds, "GUI_GameField-music");
    }
    engine::Director::shared().pushScene(GameFieldBaseScene::scene());
}

bool MainMenu::init() {
    if (!Layer::init()) return false;
    // The text has no line end, so it could stay in the stream's buffer without the flush.
    std::printf("MAIN MENU INIT ");
    std::fflush(stdout);
    setUpSounds();
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    // Both files are needed: if either is missing there is no background and no button, yet init()
    // still succeeds.
    if (gameInfo && images) {
        addBackground(*images, ConfigFile::isLandscape(*gameInfo));
        const engine::PlistArray* roster = gameInfo->arrayForKey("GFO_Characters");
        // A missing roster counts as 0, which menuStartGameCallback() treats like a single
        // character: straight to the run.
        characterCount = roster ? static_cast<int>(roster->count()) : 0;
        addButtons(*gameInfo, *images);
    }
    gameLogo = UIItem::create("GUI_GameLogo-image");
    if (gameLogo) addChild(gameLogo);
    scheduleUpdate();
    return true;
}

void MainMenu::setUpSounds() {
    const engine::PlistDictionary* sounds = ConfigFile::load(ConfigFile::kSoundsInfo);
    if (!sounds) return;
    playLoopingMusic(*sounds, "GUI_MainMenu-music");
    // The path is kept in tapSound so that a tap needs no lookup; preloading avoids a delay at the
    // first one.
    copyFixedText(tapSound, ConfigFile::soundPath(sounds->textForKey("GUI_TapSound-sound")),
                  sounds->objectForKey("GUI_TapSound-sound"));
    engine::AudioEngine::shared().preloadEffect(tapSound);
}

void MainMenu::addBackground(const engine::PlistDictionary& images, bool landscape) {
    engine::Sprite* background =
        engine::Sprite::create(ConfigFile::imagePath(images.textForKey("QX_BackGround-image")));
    background->setScale(ScreenDensity::backgroundScale());
    // Placed by its lower left corner, so the picture grows up and to the right whatever the
    // scale, and the offset below is the corner's own.
    background->setAnchorPoint(engine::Vec2::ZERO);
    // Landscape menus show the picture shifted left, as the scrolling field starts it.
    background->setPosition(landscape ? -50.0f : 0.0f, 0.0f);
    addChild(background, 0);
}

void MainMenu::addButtons(const engine::PlistDictionary& gameInfo,
                          const engine::PlistDictionary& images) {
    engine::MenuItemSprite* start =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_StartButton-image"),
                          [this](engine::Ref* sender) { menuStartGameCallback(sender); });
    start->setPosition(layoutPosition("GUI_StartButton-image"));
    engine::Menu* menu = engine::Menu::create({start});

    if (gameInfo.intForKey("QX_moregames") != 0) {
        engine::MenuItemSprite* more =
            MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_MoreAppsButton-image"),
                              [this](engine::Ref* sender) { menuMoreCallback(sender); });
        more->setPosition(layoutPosition("GUI_MoreAppsButton-image"));
        menu->addChild(more, kButtonZ);
    }

    engine::MenuItemSprite* maker =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_Logo-image"),
                          [this](engine::Ref* sender) { menuTarnwickCallback(sender); });
    // In a view 480 wide the button moves 0.08 * 480 = 38.4 units to the left.
    maker->setPosition(layoutPosition("GUI_Logo-image") -
                       engine::Vec2(kNeighbourShift * visibleWidth(), 0.0f));
    menu->addChild(maker, kButtonZ);

    // The host is asked only when the configuration wants the services at all.
    if (gameInfo.intForKey("QX_gamecenter") != 0 && QX::GameCenter::isAvialable()) {
        addGameServicesButtons(menu);
    }
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 1);
}

void MainMenu::addGameServicesButtons(engine::Menu* menu) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // Both buttons hang on one layout point: in a view 800 wide, achievements sits 64 units left
    // of the leaderboard, so moving the entry moves the pair.
    const engine::Vec2 position = layoutPosition("GUI_GameCenterButton-image");
    leaderboardItem =
        MenuStyle::button(frames.spriteFrameByName("android_leaderboard.png"),
                          [this](engine::Ref* sender) { menuGameCenterCallback(sender); });
    leaderboardItem->setPosition(position);
    menu->addChild(leaderboardItem, kButtonZ);
    achievementsItem =
        MenuStyle::button(frames.spriteFrameByName("android_achievements.png"),
                          [this](engine::Ref* sender) { menuAchievementsCallback(sender); });
    achievementsItem->setPosition(position - engine::Vec2(kNeighbourShift * visibleWidth(), 0));
    menu->addChild(achievementsItem, kButtonZ);
}

void MainMenu::update(float dt) {
    // The logo is null when it could not be created; otherwise it gets its frame time from here.
    if (gameLogo) gameLogo->update(dt);
}

void MainMenu::playTapSound() const { engine::AudioEngine::shared().playEffect(tapSound); }

void MainMenu::menuStartGameCallback(engine::Ref*) {
    playTapSound();
    // With one character or none there is nothing to choose. The selection is pushed, not swapped
    // in, so this menu stays beneath it.
    if (characterCount > 1) {
        engine::Director::shared().pushScene(CharacterMenu::scene());
    } else {
        startRun();
    }
}

void MainMenu::menuGameCenterCallback(engine::Ref*) {
    playTapSound();
    // Passed as a plain function pointer, which works only for a static member.
    showFromHostOrSignIn(&QX::GameCenter::showLeaderboard);
}

void MainMenu::menuAchievementsCallback(engine::Ref*) {
    playTapSound();
    showFromHostOrSignIn(&QX::GameCenter::showAchievements);
}

void MainMenu::menuMoreCallback(engine::Ref*) {
    playTapSound();
    QX::GameCenter::morePage();
}

void MainMenu::menuTarnwickCallback(engine::Ref*) {
    playTapSound();
    std::printf("goto tarnwick");
    std::fflush(stdout);
    QX::GameCenter::gotoTarnwick();
}
