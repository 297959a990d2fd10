#pragma once

#include "Classes/common/FixedText.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

class UIItem;

namespace engine {
class Menu;
class PlistDictionary;
}  // namespace engine

// The title screen: menu music, background, the pulsing game logo, start, the maker's
// buttons and, when the game services are on, the leaderboard and achievements buttons.
class MainMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    static MainMenu* create();
    // Replaces the music with the run music and pushes a new play scene.
    static void startRun();

    bool init() override;
    void update(float dt) override;

    virtual void menuStartGameCallback(engine::Ref* sender);
    virtual void menuGameCenterCallback(engine::Ref* sender);
    virtual void menuAchievementsCallback(engine::Ref* sender);
    virtual void menuMoreCallback(engine::Ref* sender);
    virtual void menuTarnwickCallback(engine::Ref* sender);

    UIItem* gameLogo = nullptr;
    int characterCount = 0;
    char tapSound[kNameFieldSize] = {};
    engine::MenuItem* leaderboardItem = nullptr;
    engine::MenuItem* achievementsItem = nullptr;

private:
    // The menu music, and the tap sound every button plays.
    void setUpSounds();
    void addBackground(const engine::PlistDictionary& images, bool landscape);
    void addButtons(const engine::PlistDictionary& gameInfo, const engine::PlistDictionary& images);
    void addGameServicesButtons(engine::Menu* menu);
    void playTapSound() const;
};
