/*
 * Shows how a run ended, sends its score and achievements to the bridge, and offers back and
 * restart. init() builds the screen with its buttons off and asks for the rating step; the play
 * scene then sets gameFieldBaseScene and calls setDistanceAndAchievements(). The end of the rating
 * step and an achievement alert can come in either order, so isRateDone and isShowingAchievement
 * together decide when the buttons work: after the rating step and with no popup open. Leaving the
 * screen makes the bridge forget it.
 */
#include "Classes/screens/GameOverScene.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "Classes/common/FrameLookup.h"
#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/services/Achievements.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"

namespace {

// Added to the height of every popup part, so the popup moves as one.
constexpr float kPopupLift = 20.0f;
// The field stays visible behind the result, darkened.
constexpr std::uint8_t kShadeOpacity = 200;
// From the back: the result's buttons, then the achievement popup's base, picture, buttons
// and name, so that the popup covers the result.
enum Depth : int {
    kResultMenuDepth = 1,
    kPopupBaseDepth,
    kPopupImageDepth,
    kPopupMenuDepth,
    kPopupLabelDepth,
};

void printAndFlush(const char* text) {
    std::fputs(text, stdout);
    // Flushed so that the text is out before the callback goes on to change scenes or call the
    // host.
    std::fflush(stdout);
}

// Only ASCII letters change: names are UTF-8 and other bytes must stay as they are.
std::string asciiUpperCase(std::string text) {
    for (char& c : text) {
        // "Zoë" becomes "ZOë": the two bytes of ë lie outside a to z and are left alone.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The popup entry of an achievement; null, with a log line, when it cannot be shown.
const engine::PlistDictionary* popupEntry(const char* achievementId) {
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    // Each step passes a null on, so a missing file, table or entry ends in the one check below.
    const engine::PlistDictionary* table =
        gameInfo ? gameInfo->dictionaryForKey("Achievements_android") : nullptr;
    const engine::PlistValue* entry = table ? table->objectForKey(achievementId) : nullptr;
    const engine::PlistDictionary* fields = entry ? entry->asDictionary() : nullptr;
    if (!fields || !fields->hasKey("Name") || !fields->hasKey("Image")) {
        engine::log("%s: Achievements_android: no Name and Image for achievement \"%s\", no popup",
                    ConfigFile::kGameInfo, achievementId);
        return nullptr;
    }
    return fields;
}

}  // namespace

engine::Scene* GameOverScene::scene() { return sceneWithLayer<GameOverScene>(); }

GameOverScene* GameOverScene::create() { return createInitialised<GameOverScene>(); }

// init() already hands the screen to the bridge, so one destroyed without ever being entered must
// be forgotten here; onExit() would not have run.
GameOverScene::~GameOverScene() { QX::GameCenter::forgetScene(this); }

void GameOverScene::onExit() {
    QX::GameCenter::forgetScene(this);
    Layer::onExit();
}

bool GameOverScene::init() {
    QX::GameCenter::shared();
    if (!Layer::init()) return false;
    const engine::Size size = engine::Director::shared().visibleSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadeOpacity)));
    // Without the image configuration there is no title and no button, and gameMenu stays null;
    // hence the checks on it elsewhere.
    if (const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo)) {
        addResult(*images, size);
    }
    isRateDone = false;
    // Comes before rateApp(): if the bridge answers within that call, gameCenterRateDoneCallback()
    // turns the buttons on, and disabling them afterwards would leave them off.
    if (gameMenu) gameMenu->setEnabled(false);
    QX::GameCenter::rateApp(this);
    return true;
}

void GameOverScene::addResult(const engine::PlistDictionary& images, const engine::Size& size) {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrame(
        MenuStyle::configuredFrame(images, "GUI_GameOverLabel-image"));
    title->setPosition(size.width / 2, size.height / 2 + 20);
    addChild(title);

    engine::MenuItemSprite* back =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_BackButton-image"),
                          [this](engine::Ref* sender) { menuBackCallback(sender); });
    back->setPosition(size.width / 2 - 70, size.height / 2 - 80);
    engine::MenuItemSprite* restart =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_RestartButton-image"),
                          [this](engine::Ref* sender) { menuRestartCallback(sender); });
    restart->setPosition(size.width / 2 + 80, size.height / 2 - 80);
    gameMenu = engine::Menu::create({back, restart});
    gameMenu->setBackItem(back);
    gameMenu->setStartItem(restart);
    gameMenu->setPosition(0, 0);
    addChild(gameMenu, kResultMenuDepth);
}

// To be called once per screen, after init(): each call adds another distance label and submits
// again. The score waits for jvmReady, while the achievements go to the bridge either way.
void GameOverScene::setDistanceAndAchievements(int distance, bool boss1Killed, bool boss2Killed,
                                               bool boss3Killed, bool boss4Killed, int coins,
                                               int kills, int bossesKilled) {
    const engine::Size size = engine::Director::shared().visibleSize();
    distanceLabel = engine::LabelBMFont::create(std::to_string(distance), MenuStyle::counterFont());
    distanceLabel->setPosition(size.width / 2, size.height / 2 - 40);
    addChild(distanceLabel);
    if (QX::GameCenter::shared()->jvmReady) QX::GameCenter::submitScore(distance);

    Achievements::RunFigures run;
    run.distance = distance;
    run.bossKilled[0] = boss1Killed;
    run.bossKilled[1] = boss2Killed;
    run.bossKilled[2] = boss3Killed;
    run.bossKilled[3] = boss4Killed;
    run.coins = coins;
    run.kills = kills;
    run.bossesKilled = bossesKilled;
    submitAchievements(run);
}

// Sent in order of dependence: what the run earned, then the all-bosses award, then the one for
// all achievements, so each check comes after the submissions that could complete it.
void GameOverScene::submitAchievements(const Achievements::RunFigures& run) {
    QX::GameCenter* bridge = QX::GameCenter::shared();
    const std::vector<const char*> earned = Achievements::earnedBy(run);
    if (!earned.empty()) {
        engine::log("GameOverScene submitting achievements");
        bridge->callThroughToSubmitAchievements(earned, this);
    }
    // The collections are asked at every game over: an earlier run may have completed them.
    if (bridge->callThroughToCheckAchievements(Achievements::allBossesCheck())) {
        bridge->callThroughToSubmitAchievements({Achievements::ACH_ALL_BOSSES}, this);
    }
    if (bridge->callThroughToCheckAchievements(Achievements::allAchievementsCheck())) {
        bridge->callThroughToSubmitAchievements({Achievements::ACH_ALL_ACHIEVEMENTS}, this);
    }
}

// The popup is modal: a rating step that ends under it leaves the buttons to the popup's
// close, which restores them to isRateDone.
void GameOverScene::gameCenterRateDoneCallback() {
    isRateDone = true;
    if (gameMenu && !isShowingAchievement) gameMenu->setEnabled(true);
}

void GameOverScene::menuBackCallback(engine::Ref*) {
    printAndFlush("\nBACK");
    // This screen is a child of the play scene, so that is what is popped.
    engine::Director::shared().popScene();
}

void GameOverScene::menuRestartCallback(engine::Ref*) {
    // gameRestart() takes this screen off the play scene before it returns, so no work on the
    // screen should follow the call.
    if (gameFieldBaseScene) gameFieldBaseScene->gameRestart();
}

void GameOverScene::gameCenterAlertCallback(const char* achievementId) {
    // A second alert is dropped while a popup is open, not kept for later.
    if (isShowingAchievement) return;
    const engine::PlistDictionary* entry = popupEntry(achievementId);
    if (!entry) return;
    // Set only once an entry is found. Set earlier, an unknown id would leave it true with no
    // popup to close, blocking later popups and the result's buttons.
    isShowingAchievement = true;
    showPopup(asciiUpperCase(entry->textForKey("Name")), entry->objectForKey("Image"));
    if (gameMenu) gameMenu->setEnabled(false);
}

void GameOverScene::showPopup(const std::string& name, const engine::PlistValue* image) {
    const engine::Size size = engine::Director::shared().visibleSize();
    const float w = size.width, h = size.height;
    achievementBase = engine::Sprite::createWithSpriteFrameName("achievement_ui_base.png");
    achievementBase->setPosition(w / 2, h / 2 + kPopupLift);
    addChild(achievementBase, kPopupBaseDepth);
    achievementImage = engine::Sprite::createWithSpriteFrame(FrameLookup::frameNamed(image));
    achievementImage->setPosition(w / 2, 0.69f * h + kPopupLift);
    addChild(achievementImage, kPopupImageDepth);

    // With a height of 320 the buttons stand at 125 (go), 95 (don't) and 70 (OK), the lift
    // included. OK must stay first in the table, because the first item is made the back item
    // below.
    const struct {
        const char* frame;
        float y;
        void (GameOverScene::*target)(engine::Ref*);
    } buttons[] = {
        {"achievement_ui_button_ok.png", h / 2 - 110, &GameOverScene::gameCenterBackTappedCallback},
        {"achievement_ui_button_go.png", h / 2 - 55,
         &GameOverScene::gameCenterGoToGCTappedCallback},
        {"achievement_ui_button_dont.png", h / 2 - 85,
         &GameOverScene::gameCenterDontAgainTappedCallback},
    };
    std::vector<engine::MenuItem*> items;
    for (const auto& button : buttons) {
        // The target is captured by value: the table is gone when the button is tapped, and a
        // reference into it would dangle.
        engine::MenuItemSprite* item = MenuStyle::button(
            engine::SpriteFrameCache::shared().spriteFrameByName(button.frame),
            [this, target = button.target](engine::Ref* sender) { (this->*target)(sender); });
        item->setPosition(w / 2, button.y + kPopupLift);
        items.push_back(item);
    }
    achievementMenu = engine::Menu::create(items);
    achievementMenu->setBackItem(items.front());
    achievementMenu->setPosition(0, 0);
    addChild(achievementMenu, kPopupMenuDepth);

    achievementLabel = engine::LabelBMFont::create(name, MenuStyle::popupFont());
    achievementLabel->setPosition(w / 2, 0.54f * h + kPopupLift);
    achievementLabel->setScaleY(1.4f);
    addChild(achievementLabel, kPopupLabelDepth);
}

void GameOverScene::hideAchievementMenu() {
    // If the rating step ended under the popup, isRateDone is true and the buttons come on now; if
    // not, they wait for gameCenterRateDoneCallback().
    if (gameMenu) gameMenu->setEnabled(isRateDone);
    if (achievementMenu) achievementMenu->setEnabled(false);
    // The nodes stay in the screen, hidden; a later popup makes new ones.
    engine::Node* popup[] = {achievementMenu, achievementImage, achievementBase, achievementLabel};
    for (engine::Node* node : popup) {
        // Null when no popup has been made yet.
        if (node) node->setVisible(false);
    }
    isShowingAchievement = false;
}

void GameOverScene::gameCenterBackTappedCallback(engine::Ref*) {
    printAndFlush("\nGC BACK");
    hideAchievementMenu();
}

void GameOverScene::gameCenterGoToGCTappedCallback(engine::Ref*) {
    printAndFlush("\nGC GO");
    // Closed first, so the screen is back in its normal state when the sign-in starts.
    hideAchievementMenu();
    QX::GameCenter::playerLogin();
}

void GameOverScene::gameCenterDontAgainTappedCallback(engine::Ref*) {
    printAndFlush("\nGC DONT");
    hideAchievementMenu();
    // Only this button asks the bridge to stop the popups; OK closes the current one and nothing
    // more.
    QX::GameCenter::shared()->callThroughToDisableAchievementsPopups();
}
