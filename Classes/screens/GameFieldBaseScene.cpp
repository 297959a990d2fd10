/*
 * Plays one run: each frame it adds to the distance, calls a boss at fixed steps and keeps the
 * counters drawn over two nested scenes, the background and the field. scene() makes the layer and
 * stores it in current, which shared() returns and the destructor clears. The flags paused and
 * gameOver steer update(): the first stops all of it but the tutorial, the second only the
 * distance and its reports. Pause and game over are overlays added under a tag and taken away by
 * that tag; gameRestart() starts a new run in the same scene.
 */
#include "Classes/screens/GameFieldBaseScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/actors/Coin.h"
#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/config/GameController.h"
#include "Classes/config/UIItem.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/BackgroundScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/screens/PauseMenuScene.h"
#include "Classes/services/QXGameCenter.h"
#include "Classes/services/QXSettingsController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"

using engine::Vec2;

namespace {

constexpr float kDistanceLabelScale = 0.8f;
constexpr const engine::Color3B kCoinLabelColor(255, 192, 64);
constexpr const engine::Color3B kPauseButtonPressedTint(100, 100, 100);
constexpr const char* kPauseButtonKey = "GUI_PauseButton-image";
constexpr const char* kCoinSoundKey = "GUI_CoinPickup-sound";
// The "+N" label falls by this much of its rise speed per second, and moves by these.
constexpr float kPickupRiseFall = 3.0f;
constexpr float kPickupDrift = 10.0f;
constexpr float kPickupRiseScale = 100.0f;

GameFieldBaseScene* current = nullptr;

engine::Size visibleSize() { return engine::Director::shared().visibleSize(); }

// The longest text, "+-2147483648", takes 12 characters and the terminator, so 16 bytes hold every
// int in the two formats used here.
std::string formatted(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Exact for every int: a balance may reach the top of the range.
engine::EventField countField(const char* key, int value) {
    return {key, std::to_string(value), true};
}

// The layer an engine scene was made around; null when that layer could not be made.
template <typename T>
T* layerOf(engine::Scene* scene) {
    // The cast is unchecked: it holds only while the layer is the scene's first child, so nothing
    // may be added to such a scene ahead of it.
    const std::vector<engine::Node*>& children = scene->getChildren();
    return children.empty() ? nullptr : static_cast<T*>(children.front());
}

}  // namespace

// One state for the whole process, made at the first call: a play scene closed after 100 frames of
// tutorial leaves the next one to carry on from 100.
GameFieldBaseScene::Tutorial& GameFieldBaseScene::tutorial() {
    static Tutorial state;
    return state;
}

engine::Scene* GameFieldBaseScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    GameFieldBaseScene* layer = create();
    if (layer) {
        // Set only after create() has returned, so code running inside init() still gets the
        // previous value from shared().
        current = layer;
        scene->addChild(layer);
    }
    return scene;
}

GameFieldBaseScene* GameFieldBaseScene::create() { return createInitialised<GameFieldBaseScene>(); }

GameFieldBaseScene* GameFieldBaseScene::shared() { return current; }

void GameFieldBaseScene::reportRunOver(int score) {
    engine::emitEvent("run_over_report", {engine::numberField("score", score)});
    QX::GameCenter::shared()->reportControlledTournamentOverWithScore(score);
}

// Clears current only while it still names this scene: a newer play scene may have taken its place
// before this one is destroyed.
GameFieldBaseScene::~GameFieldBaseScene() {
    // The collision rules must not reach a play scene that has gone.
    if (current == this) current = nullptr;
}

void GameFieldBaseScene::reset() {
    distanceRate = kDistanceRate;
    distance = 0.0f;
    coins = 0;
    kills = 0;
    scoreReportFrames = 0;
    nextBossDistance = kBossSpacing;
}

bool GameFieldBaseScene::init() {
    if (!Layer::init()) return false;
    reset();
    // Has to follow reset(), which zeroes coins: the counter starts from the saved balance.
    coins = QXSettingsController::shared()->coins;
    scheduleUpdate();

    engine::Scene* backgroundScene = BackgroundScene::scene();
    addChild(backgroundScene, 0);
    background = layerOf<BackgroundScene>(backgroundScene);
    engine::Scene* fieldScene = GameFieldScene::scene();
    addChild(fieldScene);
    field = layerOf<GameFieldScene>(fieldScene);
    if (!background || !field) return false;
    field->setEnemySpawn(true);

    addLabels();
    addPauseButton();
    coinIcon = UIItem::create("GUI_CoinIcon-image");
    if (coinIcon) {
        addChild(coinIcon);
        placeCoinLabel();
    }
    loadCoinSound();
    if (tutorial().pending) addTutorial();
    return true;
}

void GameFieldBaseScene::addLabels() {
    const std::string font = MenuStyle::counterFont();
    distanceLabel = engine::LabelBMFont::create("0", font);
    distanceLabel->setScale(kDistanceLabelScale);
    placeDistanceLabel();
    addChild(distanceLabel);

    // Placed by the width of "0"; the balance may be wider.
    coinLabel = engine::LabelBMFont::create("0", font);
    placeCoinLabel();
    coinLabel->setColor(kCoinLabelColor);
    coinLabel->setString(formatted("%d", coins));
    addChild(coinLabel);

    pickupLabel = engine::LabelBMFont::create("0", font);
    pickupLabel->setPosition(-20, -20);
    pickupLabel->setOpacity(0);
    addChild(pickupLabel);
}

void GameFieldBaseScene::addPauseButton() {
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    engine::SpriteFrame* frame =
        images ? MenuStyle::configuredFrame(*images, kPauseButtonKey) : nullptr;
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrame(frame);
    pressed->setColor(kPauseButtonPressedTint);
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrame(frame), pressed,
                                       [this](engine::Ref* sender) { pauseMenuAction(sender); });
    button->setPosition(
        GameController::sharedGameController()->getPositionOfUIItem(kPauseButtonKey));
    pauseMenu = engine::Menu::create({button});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, kPauseButtonDepth);
}

void GameFieldBaseScene::loadCoinSound() {
    const engine::PlistDictionary* sounds = ConfigFile::load(ConfigFile::kSoundsInfo);
    if (!sounds) return;
    copyFixedText(coinSoundPath, ConfigFile::soundPath(sounds->textForKey(kCoinSoundKey)),
                  sounds->objectForKey(kCoinSoundKey));
    engine::AudioEngine::shared().preloadEffect(coinSoundPath);
}

void GameFieldBaseScene::addTutorial() {
    const engine::Size visible = visibleSize();
    tutorialSprite = engine::Sprite::create(kTutorialPicture);
    const float width = tutorialSprite->getContentSize().width;
    // Fits the picture to the full width, keeping its proportions: 640 wide in a view of 960 gives
    // a scale of 1.5. The check avoids dividing by zero.
    if (width > 0) tutorialSprite->setScale(visible.width / width);
    tutorialSprite->setPosition(visible.width / 2, visible.height / 2);
    addChild(tutorialSprite);
}

void GameFieldBaseScene::update(float dt) {
    // Ahead of the pause check, so tutorial frames are counted while the game is paused too.
    advanceTutorial();
    if (paused) return;
    if (coinIcon) coinIcon->update(dt);
    if (!gameOver) {
        advanceDistance(dt);
        reportRunningScore();
    }
    // Outside the game-over check: a label in flight finishes its fade after the run has ended.
    if (pickupFade > 0) animatePickupLabel(dt);
    background->speedFactor = field->getSpeedFactor();
}

void GameFieldBaseScene::advanceTutorial() {
    Tutorial& state = tutorial();
    if (!state.pending) return;
    // The old count is compared, so 301 calls return here and the 302nd takes the picture away.
    if (state.frames++ <= kTutorialFrames) return;
    if (tutorialSprite) {
        removeChild(tutorialSprite, true);
        tutorialSprite = nullptr;
    }
    state.pending = false;
}

void GameFieldBaseScene::advanceDistance(float dt) {
    if (field->getIsEnemySpawn()) distance += distanceRate * dt;
    if (distance > nextBossDistance) {
        // Pulled back to the mark, so the boss is met at a round figure: 499.9 plus 0.2 would be
        // 500.1, becomes 500, and the next mark is 1000. At 10 per second that is 50 seconds of
        // spawning, since the distance stands still while the field does not spawn.
        distance = nextBossDistance;
        field->addBoss();
        nextBossDistance += kBossSpacing;
        if (field->isBossIncoming()) {
            engine::emitEvent("boss_called",
                              {engine::numberField("distance", distance),
                               engine::numberField("kind", field->getNextBossKind())});
        }
    }
    placeDistanceLabel();
    distanceLabel->setString(formatted("%d", static_cast<int>(distance)));
}

// Placed by the width of the text it shows so far: a counter that gains a digit reaches its
// new place a frame later, and its left end moves with its width (it is scaled about its
// centre).
void GameFieldBaseScene::placeDistanceLabel() {
    // At scale 0.8 a text 20 wide is centred at 18 and starts at 18 - 8 = 10; one 60 wide is
    // centred at 38 and starts at 14.
    distanceLabel->setPosition(distanceLabel->getContentSize().width / 2 + 8,
                               visibleSize().height - 60);
}

void GameFieldBaseScene::reportRunningScore() {
    // 100 calls return here and the 101st reports, then the count starts again.
    if (++scoreReportFrames <= kScoreReportFrames) return;
    const int score = static_cast<int>(distance);
    engine::emitEvent("score_report", {engine::numberField("score", score)});
    QX::GameCenter::shared()->reportScoreForCurrentTournament(score);
    scoreReportFrames = 0;
}

void GameFieldBaseScene::animatePickupLabel(float dt) {
    // coinPickup() sets both values to 1. The fade runs out in a second; the rise reaches zero
    // after a third of one and then turns negative, so the label climbs about 17 units, then sinks
    // and ends about 50 below its start and 10 to the right.
    pickupFade -= dt;
    pickupRise -= kPickupRiseFall * dt;
    pickupLabel->setPosition(pickupLabel->getPosition() +
                             Vec2(kPickupDrift * dt, pickupRise * dt * kPickupRiseScale));
    // The last step usually takes pickupFade below zero, and a float of -1 or less has no defined
    // conversion to uint8_t. Clamping gives 0 there, so the label ends fully hidden before
    // update() stops calling this.
    pickupLabel->setOpacity(static_cast<uint8_t>(std::clamp(pickupFade * 255.0f, 0.0f, 255.0f)));
}

void GameFieldBaseScene::placeCoinLabel() {
    const float labelWidth = coinLabel->getContentSize().width;
    if (coinIcon) {
        coinLabel->setPosition(labelWidth + coinIcon->getContentSize().width + 15,
                               coinIcon->getPosition().y);
    } else {
        // Without an icon the counter keeps its left end where it started and grows rightwards.
        coinLabel->setPosition(labelWidth / 2 + 40, visibleSize().height - 20);
    }
}

void GameFieldBaseScene::coinPickup(Coin* coin) {
    // The field lets go of the coin; what the label and the sound need is read first.
    const int reward = coin->reward;
    const Vec2 where = coin->getPosition();
    field->pickupCoin(coin);
    // Saturated, so a balance at the top of the range stays there instead of overflowing; the
    // stored balance is raised by the same reward.
    coins = QXSettingsController::addSaturated(coins, reward);
    QXSettingsController::shared()->addCoins(reward);
    coinLabel->setString(formatted("%d", coins));
    placeCoinLabel();
    pickupLabel->setPosition(where);
    pickupLabel->setString(formatted("+%d", reward));
    // There is one label: a second coin within the second moves it and starts the fade again.
    pickupFade = 1.0f;
    pickupRise = 1.0f;
    engine::AudioEngine::shared().playEffect(coinSoundPath);
    engine::emitEvent("pickup",
                      {engine::numberField("reward", reward), countField("coins", coins)});
}

void GameFieldBaseScene::handleKill() { ++kills; }

void GameFieldBaseScene::gameOverCallBack(bool over) {
    if (over) {
        // The character can touch several living enemies in one physics step: one end only.
        if (gameOver) return;
        gameOver = true;
        showGameOver();
        return;
    }
    gameOver = false;
    removeChildByTag(kGameOverTag, true);
}

// The overlay scene is added even when its layer is missing; then only the figures are skipped,
// while the field still stops and the reports still go out. coins is the whole balance, as init()
// loaded it and pickups raised it, not the take of this run.
void GameFieldBaseScene::showGameOver() {
    engine::Scene* overScene = GameOverScene::scene();
    addChild(overScene, 0, kGameOverTag);
    GameOverScene* over = layerOf<GameOverScene>(overScene);
    const int score = static_cast<int>(distance);
    if (over) {
        over->gameFieldBaseScene = this;
        const bool* bosses = field->getBossesKilled();
        over->setDistanceAndAchievements(score, bosses[0], bosses[1], bosses[2], bosses[3], coins,
                                         kills, field->getBossesKilledCount());
    }
    background->scrolling = false;
    field->setGameOver(true);
    engine::emitEvent("game_over", {engine::numberField("distance", score),
                                    engine::numberField("kills", kills), countField("coins", coins),
                                    engine::numberField("bosses", field->getBossesKilledCount())});
    reportRunOver(score);
}

void GameFieldBaseScene::pauseMenuAction(engine::Ref*) {
    // Over the game-over screen the button does nothing: there is no run left to pause.
    if (paused || gameOver) return;
    paused = true;
    engine::AudioEngine::shared().pauseBackgroundMusic();
    engine::Scene* pauseScene = PauseMenuScene::scene();
    addChild(pauseScene, 0, kPauseMenuTag);
    if (PauseMenuScene* menu = layerOf<PauseMenuScene>(pauseScene)) menu->playScene = this;
    field->setPause(true);
    background->scrolling = false;
    engine::emitEvent("run_paused");
}

void GameFieldBaseScene::removePauseMenu() {
    paused = false;
    engine::AudioEngine::shared().resumeBackgroundMusic();
    removeChildByTag(kPauseMenuTag, true);
    field->setPause(false);
    // Needs no test for game over: pauseMenuAction() refuses to open the menu once the run has
    // ended.
    background->scrolling = true;
    engine::emitEvent("run_resumed");
}

// Does not go through reset(), which would also zero coins: the balance carries on from run to
// run. The overlay is closed through gameOverCallBack(), which also clears gameOver so that
// update() counts again.
void GameFieldBaseScene::gameRestart() {
    paused = false;
    distance = 0.0f;
    kills = 0;
    nextBossDistance = kBossSpacing;
    gameOverCallBack(false);
    field->restart();
    background->scrolling = true;
    engine::emitEvent("run_restart");
}
