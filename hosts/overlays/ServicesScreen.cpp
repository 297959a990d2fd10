/*
 * Shows either a list of scores or a grid of achievements on a shared panel with a back button.
 * The create functions run `init` for the panel and button, then fill in the content once from the
 * data passed; later changes to that data do not appear. Rows and cells are measured down from the
 * top of the visible area, not from the panel, and are added at depth 2, above the panel and the
 * menu.
 */
#include "hosts/overlays/ServicesScreen.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Classes/common/MenuStyle.h"
#include "Classes/common/NodeFactory.h"
#include "Classes/config/ConfigFile.h"
#include "engine/files/PropertyList.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "hosts/overlays/OverlayLook.h"

namespace brinefall {

namespace {

constexpr float kPanelMargin = 10.0f;
constexpr float kMaxPanelWidth = 520.0f;
constexpr float kTitleDrop = 30.0f;
constexpr float kBackInset = 30.0f;
constexpr float kBackScale = 0.6f;
constexpr float kFirstRowDrop = 62.0f;
constexpr float kRowHeight = 22.0f;
constexpr float kRowScale = 0.8f;
constexpr float kPlaceColumn = -24.0f;  // right edge of the places, from the centre
constexpr float kScoreColumn = -6.0f;   // left edge of the scores
constexpr int kColumns = 5;
constexpr float kMaxCellWidth = 96.0f;
constexpr float kGridTopDrop = 78.0f;
constexpr float kCellHeight = 78.0f;
constexpr float kPictureScale = 0.7f;
constexpr float kNameDrop = 22.0f;  // to the top of the name
constexpr float kNameScale = 0.5f;
constexpr std::size_t kLongName = 12;  // longer names take two lines
const engine::Color3B kLocked(90, 90, 90);
constexpr uint8_t kLockedOpacity = 150;

// Upper case, as the game's popup shows names, and a long one broken at its middle space.
std::string cellText(std::string name) {
    // Only ASCII letters change, so the bytes of other UTF-8 characters stay whole. The cast to
    // unsigned char is needed because `toupper` is undefined for most negative values.
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name.size() <= kLongName) return name;
    std::size_t best = std::string::npos;
    // "FIRST TREASURE FOUND" has 20 characters and spaces at 5 and 14. Those are 5 and 4 away from
    // the middle, 10, so the break goes at 14. On a tie the earlier space is kept, and a name
    // without spaces stays on one line.
    for (std::size_t i = name.find(' '); i != std::string::npos; i = name.find(' ', i + 1)) {
        // Subtracts the smaller from the larger, as these unsigned values would wrap round below
        // zero.
        const auto offMiddle = [&name](std::size_t at) {
            return at > name.size() / 2 ? at - name.size() / 2 : name.size() / 2 - at;
        };
        if (best == std::string::npos || offMiddle(i) < offMiddle(best)) best = i;
    }
    if (best != std::string::npos) name[best] = '\n';
    return name;
}

engine::Size panelSize() {
    const engine::Size visible = engine::Director::shared().visibleSize();
    // Only the width has a ceiling: a visible width of 480 gives 460, while 568 would give 548 and
    // is held to 520.
    return engine::Size(std::min(kMaxPanelWidth, visible.width - 2 * kPanelMargin),
                        visible.height - 2 * kPanelMargin);
}

}  // namespace

ServicesScreen* ServicesScreen::createLeaderboard(const LeaderboardView& view) {
    ServicesScreen* screen = createInitialised<ServicesScreen>();
    // Comes after `init`, which has already put up the panel. A null screen is returned as it is,
    // and `openModal` ignores it.
    if (screen) screen->showLeaderboard(view);
    return screen;
}

ServicesScreen* ServicesScreen::createAchievements(const std::vector<AchievementView>& views) {
    ServicesScreen* screen = createInitialised<ServicesScreen>();
    if (screen) screen->showAchievements(views);
    return screen;
}

bool ServicesScreen::init() {
    if (!ModalOverlay::init()) return false;
    const engine::Size size = engine::Director::shared().visibleSize();
    const engine::Size panel = panelSize();
    addChild(OverlayLook::panel(engine::Vec2(size.width / 2, size.height / 2), panel));
    const engine::PlistDictionary* images = ConfigFile::load(ConfigFile::kImagesInfo);
    if (!images) return true;
    engine::MenuItemSprite* back =
        MenuStyle::button(MenuStyle::configuredFrame(*images, "GUI_BackButton-image"),
                          [this](engine::Ref*) { close(); });
    back->setScale(kBackScale);
    // Set 30 in from the panel's left and top edges: for a 460 panel in a 480 wide area, x is 10 +
    // 30 = 40.
    back->setPosition((size.width - panel.width) / 2 + kBackInset,
                      size.height - kPanelMargin - kBackInset);
    addButton(back, true);
    return true;
}

// A tap anywhere closes the screen, not only one on its back button.
void ServicesScreen::touch(engine::TouchPhase phase, const engine::Vec2& point) {
    // The base class goes first so that it can release the button it holds and press it. If that
    // was the back button, `close` runs twice, which only sets the same flag again. A cancelled
    // touch does not close the screen.
    ModalOverlay::touch(phase, point);
    if (phase == engine::TouchPhase::End) close();
}

void ServicesScreen::addTitle(const std::string& text) {
    const engine::Size size = engine::Director::shared().visibleSize();
    engine::LabelBMFont* title = OverlayLook::title(text);
    title->setPosition(size.width / 2, size.height - kTitleDrop);
    addChild(title, 2);
}

void ServicesScreen::showLeaderboard(const LeaderboardView& view) {
    addTitle("LEADERBOARD");
    const engine::Size size = engine::Director::shared().visibleSize();
    if (view.bestScores.empty()) {
        engine::LabelBMFont* none = OverlayLook::title("NO SCORES YET: PLAY A RUN");
        none->setPosition(size.width / 2, size.height / 2);
        addChild(none, 2);
        return;
    }
    for (std::size_t place = 0; place < view.bestScores.size(); ++place) {
        // The first place is 62 below the top and each later one 22 lower, so the fourth is at
        // 128.
        const float y = size.height - kFirstRowDrop - kRowHeight * static_cast<float>(place);
        engine::LabelBMFont* number = OverlayLook::counter(std::to_string(place + 1) + ".");
        number->setScale(kRowScale);
        // Places are anchored at their right edge and scores at their left, so "9." and "10." end
        // on the same line and the scores start on one.
        number->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        number->setPosition(size.width / 2 + kPlaceColumn, y);
        engine::LabelBMFont* score = OverlayLook::counter(std::to_string(view.bestScores[place]));
        score->setScale(kRowScale);
        score->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        score->setPosition(size.width / 2 + kScoreColumn, y);
        // `runPlace` counts from 0, as the loop does, although the places shown count from 1. A
        // value outside the list highlights nothing.
        if (static_cast<int>(place) == view.runPlace) {
            number->setColor(OverlayLook::kHighlight);
            score->setColor(OverlayLook::kHighlight);
        }
        addChild(number, 2);
        addChild(score, 2);
    }
}

void ServicesScreen::showAchievements(const std::vector<AchievementView>& views) {
    const long held = std::count_if(views.begin(), views.end(),
                                    [](const AchievementView& view) { return view.unlocked; });
    addTitle("ACHIEVEMENTS " + std::to_string(held) + "/" + std::to_string(views.size()));
    const engine::Size size = engine::Director::shared().visibleSize();
    // Five columns must fit the width: 480 or more gives cells of 96, while 400 gives 80.
    const float cell = std::min(kMaxCellWidth, size.width / kColumns);
    // The centre of the first column, two cells left of the middle: 240 - 192 = 48 for a width of
    // 480.
    const float left = size.width / 2 - cell * (kColumns - 1) / 2;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const AchievementView& view = views[i];
        // Fills row by row. At that width item 7 falls in column 2 of row 1, so x is 48 + 192 =
        // 240 and y is 78 + 78 = 156 below the top.
        const engine::Vec2 at(
            left + cell * static_cast<float>(i % kColumns),
            size.height - kGridTopDrop - kCellHeight * static_cast<float>(i / kColumns));
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(view.frame);
        picture->setScale(kPictureScale);
        picture->setPosition(at.x, at.y);
        engine::LabelBMFont* name = OverlayLook::title(cellText(view.name));
        name->setScale(kNameScale);
        // Anchored at the top, so a name on two lines grows down, away from its picture.
        name->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        name->setPosition(at.x, at.y - kNameDrop);
        // A locked achievement keeps its place in the grid and its name, both greyed, and its
        // picture is also made partly transparent.
        if (!view.unlocked) {
            picture->setColor(kLocked);
            picture->setOpacity(kLockedOpacity);
            name->setColor(kLocked);
        }
        addChild(picture, 2);
        addChild(name, 2);
    }
}

}  // namespace brinefall
