#pragma once

#include <string>

#include "Classes/services/Achievements.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"

class GameFieldBaseScene;

namespace engine {
class PlistDictionary;
class PlistValue;
}  // namespace engine

// The result screen laid over the play field when a run ends: the distance, the score and
// achievement submissions, the achievement popup, and back / restart once the host's rating
// step is over.
class GameOverScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static GameOverScene* create();
    ~GameOverScene() override;

    bool init() override;
    // Leaving the running scene (back pops the play scene, restart removes this screen) ends
    // the screen for the host: the bridge forgets it at once, not when it is destroyed after
    // the frame.
    void onExit() override;

    virtual void setDistanceAndAchievements(int distance, bool boss1Killed, bool boss2Killed,
                                            bool boss3Killed, bool boss4Killed, int coins,
                                            int kills, int bossesKilled);
    virtual void menuBackCallback(engine::Ref* sender);
    virtual void menuRestartCallback(engine::Ref* sender);
    virtual void gameCenterAlertCallback(const char* achievementId);
    virtual void gameCenterRateDoneCallback();
    virtual void gameCenterBackTappedCallback(engine::Ref* sender);
    virtual void gameCenterGoToGCTappedCallback(engine::Ref* sender);
    virtual void gameCenterDontAgainTappedCallback(engine::Ref* sender);
    void hideAchievementMenu();

    engine::Menu* gameMenu = nullptr;
    engine::Menu* achievementMenu = nullptr;
    engine::Sprite* achievementImage = nullptr;
    engine::Sprite* achievementBase = nullptr;
    engine::LabelBMFont* achievementLabel = nullptr;
    bool isShowingAchievement = false;
    bool isRateDone = false;
    // The play scene that created this screen; not owned.
    GameFieldBaseScene* gameFieldBaseScene = nullptr;
    engine::LabelBMFont* distanceLabel = nullptr;

private:
    void addResult(const engine::PlistDictionary& images, const engine::Size& size);
    void submitAchievements(const Achievements::RunFigures& run);
    void showPopup(const std::string& name, const engine::PlistValue* image);
};
