/*
 * Lets the player page through the configured characters, see a live preview with a description
 * and price, unlock one with coins and start a run with it. init builds the widgets, then
 * loadCharacter fills them for one index, and the arrow callbacks call it again with the
 * neighbouring index. The current index, the price label and the tagged menu items are the shared
 * state: the unlock step reads its price back from the label, and buttons are found by tag when
 * their state changes. The coins and unlocked flags live in the settings controller, the chosen
 * index in the game controller.
 */
#include "Classes/screens/CharacterMenu.h"

#include <string>

#include "Classes/actors/Player.h"
#include "Classes/common/FrameLookup.h"
#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "Classes/config/GameController.h"
#include "Classes/config/UIItem.h"
#include "Classes/screens/BackgroundScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/services/Achievements.h"
#include "Classes/services/QXGameCenter.h"
#include "Classes/services/QXSettingsController.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/files/TextConversions.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"

namespace {

constexpr engine::Color3B kCoinColour(255, 192, 64);

engine::Size visibleSize() { return engine::Director::shared().visibleSize(); }

engine::Vec2 layoutPosition(const char* name) {
    return GameController::sharedGameController()->getPositionOfUIItem(name);
}

// The saved progress has room for so many characters; later roster entries could never be
// unlocked.
int savedRosterSize(const engine::PlistDictionary& gameInfo) {
    const engine::PlistArray* roster = gameInfo.arrayForKey("GFO_Characters");
    // A configuration without the list counts as an empty roster, which leaves the arrows out.
    const int configured = roster ? static_cast<int>(roster->count()) : 0;
    if (configured <= QXSettingsController::kMaxCharacters) return configured;
    engine::log("%s: GFO_Characters: %d characters, only the first %d can be saved",
                gameInfo.file().c_str(), configured, QXSettingsController::kMaxCharacters);
    return QXSettingsController::kMaxCharacters;
}

}  // namespace

engine::Scene* CharacterMenu::scene() { return sceneWithLayer<CharacterMenu>(); }

CharacterMenu* CharacterMenu::create() { return createInitialised<CharacterMenu>(); }

bool CharacterMenu::init() {
    if (!Layer::init()) return false;
    coinLabelYOffset = 0;
    descSprite = nullptr;
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!gameInfo || !images) return false;
    addChild(BackgroundScene::scene(), 0);
    // An alpha of 200 out of 255 darkens the moving background so that the widgets added after it
    // stand out.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 200)));
    currentCharacter = 0;
    characterCount = savedRosterSize(*gameInfo);
    // The buttons and the price label must exist before loadCharacter runs, since it sets the
    // arrows, the unlock button and the price for the first character.
    addButtons(*images);
    coinIcon = UIItem::create("GUI_CoinIcon-image");
    if (coinIcon) addChild(coinIcon);
    const engine::Size size = visibleSize();
    priceLabel =
        engine::LabelBMFont::create(" ", MenuStyle::counterFont(), engine::TextAlignment::Center);
    priceLabel->setPosition(0.5f * size.width, 0.5f * size.height);
    priceLabel->setColor(engine::Color3B::WHITE);
    addChild(priceLabel);
    loadCharacter(currentCharacter);
    // Needs coinIcon, which was created above, because the counter is placed relative to it.
    addCounters();
    scheduleUpdate();
    return true;
}

void CharacterMenu::addButtons(const engine::PlistDictionary& images) {
    engine::MenuItemSprite* start =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_ContinueButton-image"),
                          [this](engine::Ref* sender) { startGameCallback(sender); });
    start->setPosition(layoutPosition("GUI_ContinueButton-image"));
    engine::MenuItemSprite* back =
        MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_BackButton-image"),
                          [this](engine::Ref* sender) { backCallback(sender); });
    back->setPosition(layoutPosition("GUI_BackButton-image"));
    engine::Menu* menu = engine::Menu::create({start, back});
    menu->setBackItem(back);
    menu->setPosition(0.0f, 0.0f);
    // The tag is how button() finds this menu later; without it the arrows and the unlock button
    // could no longer be updated.
    menu->setTag(kMenuTag);
    if (characterCount > 1) {
        addArrow(menu, images, "GUI_LeftArrowButton-image", kLeftArrowTag,
                 [this](engine::Ref* sender) { leftCallback(sender); });
        addArrow(menu, images, "GUI_RightArrowButton-image", kRightArrowTag,
                 [this](engine::Ref* sender) { rightCallback(sender); });
    }
    addChild(menu, 1);
    if (images.hasKey("GUI_UnlockButton-image")) {
        engine::MenuItemSprite* unlock =
            MenuStyle::button(MenuStyle::configuredFrame(images, "GUI_UnlockButton-image"),
                              [this](engine::Ref* sender) { unlockCallback(sender); });
        unlock->setPosition(layoutPosition("GUI_UnlockButton-image"));
        // Stays hidden until showPrice finds the shown character locked.
        unlock->setVisible(false);
        menu->addChild(unlock, 0, kUnlockTag);
    }
}

// The arrows are optional content: a configuration without one simply has no such button.
void CharacterMenu::addArrow(engine::Menu* menu, const engine::PlistDictionary& images,
                             const char* key, int tag, engine::MenuItem::Callback callback) {
    if (!images.hasKey(key)) return;
    engine::MenuItemSprite* arrow = MenuStyle::buttonWithDisabledLook(
        MenuStyle::configuredFrame(images, key), std::move(callback));
    arrow->setPosition(layoutPosition(key));
    menu->addChild(arrow, 0, tag);
}

void CharacterMenu::addCounters() {
    // The counter exists only together with its icon, so a non-null coinLabel implies a non-null
    // coinIcon. refreshCoinLabel relies on this.
    if (!coinIcon) return;
    coinLabel = engine::LabelBMFont::create("0", MenuStyle::counterFont());
    coinLabel->setColor(kCoinColour);
    addChild(coinLabel);
    refreshCoinLabel();
}

// Switches the whole screen to one character: drops the old preview, then updates price, preview
// and arrows. It does not change currentCharacter, so callers must set that to the same index for
// unlocking and starting to act on the character shown.
void CharacterMenu::loadCharacter(int index) {
    if (playerPreview) removeChild(playerPreview);
    playerPreview = nullptr;
    const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo);
    const engine::PlistArray* roster = gameInfo ? gameInfo->arrayForKey("GFO_Characters") : nullptr;
    const engine::PlistDictionary* character = roster ? roster->dictionaryAtIndex(index) : nullptr;
    if (character) showPrice(*character, index);
    showPreview(index);
    if (characterCount > 1) enableArrows(index);
    // Recorded for locked characters too; startGameCallback is what keeps a locked one from
    // starting a run.
    GameController::sharedGameController()->selectedCharacter = index;
}

void CharacterMenu::showPrice(const engine::PlistDictionary& character, int index) {
    character.textForKey("CH_ShowDescription");  // required, though this screen ignores it
    // A price of 0 or less never shows as locked, whatever the saved progress says.
    const bool locked = character.intForKey("CH_Price") > 0 &&
                        !QXSettingsController::shared()->isPlayerUnlocked(index);
    // unlockCallback parses this text to learn what to charge, so the label must hold the plain
    // price and nothing else.
    if (locked) priceLabel->setString(character.textForKey("CH_Price"));
    priceLabel->setVisible(locked);
    if (engine::MenuItem* unlock = button(kUnlockTag)) unlock->setVisible(locked);
}

void CharacterMenu::showPreview(int index) {
    const engine::Size size = visibleSize();
    playerPreview = Player::createPlayer(index);
    if (!playerPreview) return;
    playerPreview->setPosition(engine::Vec2(0.5f * size.width, 0.7f * size.height));
    addChild(playerPreview);
    if (descSprite) removeChild(descSprite);
    // The name of the description picture comes from the player object, so the preview has to be
    // created first.
    descSprite = engine::Sprite::createWithSpriteFrameName(playerPreview->descSpriteName);
    descSprite->setPosition(0.5f * size.width, 0.3f * size.height);
    addChild(descSprite);
}

// Disabling the arrows at both ends is what keeps currentCharacter in range, as the callbacks step
// it without a check. With 3 characters, index 0 allows only right, index 1 both, and index 2 only
// left.
void CharacterMenu::enableArrows(int index) {
    if (engine::MenuItem* right = button(kRightArrowTag)) {
        right->setEnabled(index < characterCount - 1);
    }
    if (engine::MenuItem* left = button(kLeftArrowTag)) left->setEnabled(index > 0);
}

// Passes the frame time on to the preview and the coin icon by hand, and rereads the coin total
// each frame so that a change made elsewhere shows up too.
void CharacterMenu::update(float dt) {
    if (playerPreview) playerPreview->update(dt);
    if (!coinIcon) return;
    refreshCoinLabel();
    coinIcon->update(dt);
}

void CharacterMenu::refreshCoinLabel() {
    if (!coinLabel) return;
    coinLabel->setString(std::to_string(QXSettingsController::shared()->coins));
    // Placed anew with each text, because the width changes with the number of digits. A label 40
    // wide beside an icon 30 wide gets x = 40 + 30 + 15 = 85; only the height follows the icon's
    // position.
    coinLabel->setPosition(
        coinLabel->getContentSize().width + coinIcon->getContentSize().width + 15.0f,
        coinIcon->getPosition().y + static_cast<float>(coinLabelYOffset));
}

void CharacterMenu::leftCallback(engine::Ref*) { loadCharacter(--currentCharacter); }

void CharacterMenu::rightCallback(engine::Ref*) { loadCharacter(++currentCharacter); }

// Buys the current character. With 500 coins and a price of 300, 200 remain and the character is
// unlocked; with 299 coins nothing changes.
void CharacterMenu::unlockCallback(engine::Ref*) {
    QXSettingsController* progress = QXSettingsController::shared();
    const int price = engine::intFromText(priceLabel->getString());
    if (progress->coins < price) return;
    progress->coins -= price;
    priceLabel->setString("");
    refreshCoinLabel();
    if (engine::MenuItem* unlock = button(kUnlockTag)) unlock->setVisible(false);
    progress->unlockPlayer(currentCharacter);
    // Must follow unlockPlayer, or the character just bought would be missing from the count.
    submitIfAllUnlocked();
}

void CharacterMenu::submitIfAllUnlocked() {
    // The check keeps the name crash reports have always grouped it by.
    const int player_n = characterCount;
    // Counts only the characters this menu can show. With 4 of them, the achievement is submitted
    // when the fourth is unlocked, and not at 3.
    int unlockedCount = 0;
    for (int index = 0; index < player_n; ++index) {
        if (QXSettingsController::shared()->isPlayerUnlocked(index)) ++unlockedCount;
    }
    ENGINE_ASSERT(unlockedCount <= player_n);
    // No popup receiver: this screen cannot show one.
    if (unlockedCount == player_n) {
        QX::GameCenter::shared()->callThroughToSubmitAchievements(
            {Achievements::ACH_ALL_CHARACTERS}, nullptr);
    }
}

void CharacterMenu::startGameCallback(engine::Ref*) {
    if (!QXSettingsController::shared()->isPlayerUnlocked(currentCharacter)) return;
    // No index is passed on, since loadCharacter has already left the choice in the game
    // controller.
    MainMenu::startRun();
}

void CharacterMenu::backCallback(engine::Ref*) { engine::Director::shared().popScene(); }

// Gives null when the menu is missing, has no child with this tag, or the child is not a menu
// item. The arrows and the unlock button are optional, so callers must check the result.
engine::MenuItem* CharacterMenu::button(int tag) const {
    const engine::Node* menu = getChildByTag(kMenuTag);
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}
