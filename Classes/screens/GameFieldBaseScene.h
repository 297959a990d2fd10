#pragma once

#include "Classes/common/FixedText.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"

class BackgroundScene;
class Coin;
class GameFieldScene;
class UIItem;

// The play scene of one run: it stacks the background and the field, draws the overlay
// (distance, coins, the floating "+N", the pause button, the first-run tutorial), counts
// distance and kills, calls the bosses, and opens the pause and game-over overlays.
class GameFieldBaseScene : public engine::Layer {
public:
    static constexpr int kGameOverTag = 10;
    static constexpr int kPauseMenuTag = 20;
    static constexpr int kPauseButtonDepth = 5;
    static constexpr float kBossSpacing = 500.0f;
    // Distance per second while the field spawns.
    static constexpr float kDistanceRate = 10.0f;
    // Frames between two running-score reports, less one.
    static constexpr int kScoreReportFrames = 100;
    // The tutorial stays up until this many frames have passed, counted across runs.
    static constexpr int kTutorialFrames = 300;
    static constexpr const char* kTutorialPicture = "Images/tutorial.png";

    // Whether the first-run tutorial is still to be shown out, and the frames it has had.
    // Shared by every play scene of the process.
    struct Tutorial {
        bool pending = true;
        int frames = 0;
    };
    static Tutorial& tutorial();

    // Creates the play scene and makes it the current one.
    static engine::Scene* scene();
    static GameFieldBaseScene* create();
    // The current play scene; null before the first and once it is gone.
    static GameFieldBaseScene* shared();
    // Tells the bridge that the run is over with this score.
    static void reportRunOver(int score);

    bool init() override;
    ~GameFieldBaseScene() override;
    void update(float dt) override;

    void coinPickup(Coin* coin);
    void handleKill();
    // True opens the game-over overlay, once per run; false closes it.
    void gameOverCallBack(bool over);
    void pauseMenuAction(engine::Ref* sender);
    void removePauseMenu();
    void gameRestart();
    void reset();

    GameFieldScene* getField() const { return field; }
    BackgroundScene* getBackground() const { return background; }

    float distanceRate = 0.0f;
    engine::LabelBMFont* distanceLabel = nullptr;  // the overlay's nodes are held as children
    engine::LabelBMFont* coinLabel = nullptr;
    engine::LabelBMFont* pickupLabel = nullptr;
    float pickupFade = 0.0f;
    float pickupRise = 0.0f;
    UIItem* coinIcon = nullptr;  // null when not configured
    char coinSoundPath[kNameFieldSize] = {};
    bool gameOver = false;
    bool paused = false;
    float distance = 0.0f;
    int coins = 0;
    float nextBossDistance = 0.0f;
    int kills = 0;
    engine::Sprite* tutorialSprite = nullptr;  // null when not shown
    int scoreReportFrames = 0;
    engine::Menu* pauseMenu = nullptr;

private:
    void addLabels();
    void addPauseButton();
    void loadCoinSound();
    void addTutorial();
    void advanceTutorial();
    void advanceDistance(float dt);
    void reportRunningScore();
    void animatePickupLabel(float dt);
    void placeDistanceLabel();
    void placeCoinLabel();
    void showGameOver();

    BackgroundScene* background = nullptr;  // both layers are held through their scenes
    GameFieldScene* field = nullptr;
};
