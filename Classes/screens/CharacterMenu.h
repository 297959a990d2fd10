#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"

#include "engine/scene/MenuItem.h"

class Player;
class UIItem;

namespace engine {
class Menu;
class PlistDictionary;
}  // namespace engine

// The character selection: browse the roster with an animated preview, buy locked
// characters with collected coins, and start a run with the character shown.
class CharacterMenu : public engine::Layer {
public:
    static constexpr int kMenuTag = 5;
    static constexpr int kLeftArrowTag = -10;
    static constexpr int kRightArrowTag = 10;
    static constexpr int kUnlockTag = 50;

    static engine::Scene* scene();
    static CharacterMenu* create();

    bool init() override;
    void update(float dt) override;
    void loadCharacter(int index);

    virtual void startGameCallback(engine::Ref* sender);
    virtual void backCallback(engine::Ref* sender);
    virtual void leftCallback(engine::Ref* sender);
    virtual void rightCallback(engine::Ref* sender);
    virtual void unlockCallback(engine::Ref* sender);

    int currentCharacter = 0;
    int characterCount = 0;
    Player* playerPreview = nullptr;
    engine::Sprite* descSprite = nullptr;
    engine::LabelBMFont* priceLabel = nullptr;
    engine::LabelBMFont* coinLabel = nullptr;
    UIItem* coinIcon = nullptr;
    int coinLabelYOffset = 0;

private:
    void addButtons(const engine::PlistDictionary& images);
    void addArrow(engine::Menu* menu, const engine::PlistDictionary& images, const char* key,
                  int tag, engine::MenuItem::Callback callback);
    void addCounters();
    void showPrice(const engine::PlistDictionary& character, int index);
    void showPreview(int index);
    void enableArrows(int index);
    void refreshCoinLabel();
    void submitIfAllUnlocked();
    // A button of the menu by its tag; null when the configuration left it out.
    engine::MenuItem* button(int tag) const;
};
