#include "hosts/desktop/bot/PlayBot.h"

#include <cmath>

#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/screens/MainMenu.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "hosts/desktop/bot/ScreenButtons.h"

namespace brinefall {

namespace {

using engine::Vec2;

// Frames to let a screen settle after a tap, and to look at the result before leaving it.
constexpr int kFramesAfterTap = 15;
constexpr int kFramesOnResult = 45;
// Where the fingers rest: the steering thumb left of middle, the fire thumb low on the right.
constexpr Vec2 kSteerRestShare(0.3f, 0.5f);
constexpr Vec2 kFireRestShare(0.85f, 0.3f);
// The steering finger is lifted and put back at its rest before it would leave the screen.
constexpr float kFingerMargin = 12.0f;
constexpr float kButtonDodge = 40.0f;
// Marks a return to the character selection that starts with a step through the roster.
constexpr int kBrowseFirst = -2;

Vec2 share(Vec2 shares) {
    const engine::Size size = engine::Director::shared().visibleSize();
    return Vec2(size.width * shares.x, size.height * shares.y);
}

bool onScreen(Vec2 point, float margin) {
    const engine::Size size = engine::Director::shared().visibleSize();
    return point.x >= margin && point.y >= margin && point.x <= size.width - margin &&
           point.y <= size.height - margin;
}

// The first layer of the running scene: the screen being shown.
engine::Node* runningScreen() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

template <typename Screen>
Screen* overlay(engine::Node& play, int tag) {
    engine::Node* scene = play.getChildByTag(tag);
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Screen*>(scene->getChildren().front());
}

// A resting place for a finger that presses no button (the pause button sits in a corner).
Vec2 restingPoint(engine::Node& screen, Vec2 shares) {
    Vec2 point = share(shares);
    while (!clearOfButtons(&screen, point) && point.y > kButtonDodge) point.y -= kButtonDodge;
    return point;
}

}  // namespace

std::vector<HostEvent> PlayBot::touchesFor(float dt) {
    events.clear();
    if (tapFinger.down) {
        lift(tapFinger);
        waitFrames = kFramesAfterTap;
    } else if (waitFrames > 0) {
        --waitFrames;
    } else {
        actOnScreen(runningScreen(), dt);
    }
    return events;
}

void PlayBot::actOnScreen(engine::Node* screen, float dt) {
    const bool fresh = screen != lastScreen;
    lastScreen = screen;
    if (!screen) return;
    if (auto* play = dynamic_cast<GameFieldBaseScene*>(screen)) {
        playRun(*play, dt);
        return;
    }
    liftFingers();
    if (auto* menu = dynamic_cast<CharacterMenu*>(screen)) {
        if (fresh) ++characterVisits;
        playCharacterMenu(*menu);
    } else if (dynamic_cast<MainMenu*>(screen)) {
        playMainMenu(screen);
    }
}

void PlayBot::playMainMenu(engine::Node* screen) {
    tap(pressPoint(screen, looks.configured("GUI_StartButton-image")));
}

// On each return the bot shows the next character (back and forth through the roster),
// tries to unlock a locked one once, and starts with it; a character it cannot play sends
// it one step back.
void PlayBot::playCharacterMenu(CharacterMenu& menu) {
    const int shown = menu.currentCharacter;
    if (characterVisits > 1 && continueTriedAt == kBrowseFirst) {
        continueTriedAt = -1;
        const char* arrow =
            browseStep > 0 ? "GUI_RightArrowButton-image" : "GUI_LeftArrowButton-image";
        if (tap(pressPoint(&menu, looks.configured(arrow)))) return;
        browseStep = -browseStep;
    }
    if (unlockTriedAt != shown &&
        tap(pressPoint(&menu, looks.configured("GUI_UnlockButton-image")))) {
        unlockTriedAt = shown;
        return;
    }
    if (continueTriedAt != shown) {
        continueTriedAt = shown;
        tap(pressPoint(&menu, looks.configured("GUI_ContinueButton-image")));
        return;
    }
    tap(pressPoint(&menu, looks.configured("GUI_LeftArrowButton-image")));
}

void PlayBot::playRun(GameFieldBaseScene& play, float dt) {
    if (auto* over = overlay<GameOverScene>(play, GameFieldBaseScene::kGameOverTag)) {
        liftFingers();
        if (inRun) {
            finishRun(play);
        } else {
            playGameOver(*over);
        }
        return;
    }
    if (engine::Node* pause = play.getChildByTag(GameFieldBaseScene::kPauseMenuTag)) {
        liftFingers();
        tap(pressPoint(pause, looks.configured("GUI_ContinueButton-image")));
        return;
    }
    if (!inRun) {
        inRun = true;
        coinsAtStart = play.coins;
        planner.reset();
        // The next visit to the character selection browses on.
        continueTriedAt = kBrowseFirst;
        unlockTriedAt = -1;
    }
    if (!steerFinger.down) {
        const Vec2 rest = restingPoint(play, kSteerRestShare);
        press(steerFinger, rest);
        steerAnchor = pointOf(steerFinger.pixels) - play.getField()->getSteerOffset();
        return;
    }
    holdFire(play);
    steer(play, dt);
}

void PlayBot::finishRun(GameFieldBaseScene& play) {
    inRun = false;
    ++gameOvers;
    waitFrames = kFramesOnResult;
    runs.push_back({static_cast<int>(play.distance), play.getField()->getBossesKilledCount(),
                    play.coins - coinsAtStart, play.kills});
}

void PlayBot::playGameOver(GameOverScene& over) {
    if (over.isShowingAchievement) {
        tap(pressPoint(&over, namedLook("achievement_ui_button_ok.png")));
        return;
    }
    const bool back = settings.backEvery > 0 && gameOvers % settings.backEvery == 0;
    tap(pressPoint(&over,
                   looks.configured(back ? "GUI_BackButton-image" : "GUI_RestartButton-image")));
}

void PlayBot::holdFire(GameFieldBaseScene& play) {
    const bool givingUp = settings.giveUpDistance > 0 && play.distance >= settings.giveUpDistance;
    if (givingUp && fireFinger.down) lift(fireFinger);
    if (!givingUp && !fireFinger.down) press(fireFinger, restingPoint(play, kFireRestShare));
}

void PlayBot::steer(GameFieldBaseScene& play, float dt) {
    const FieldSnapshot field = takeSnapshot(*play.getField());
    const bool givingUp = settings.giveUpDistance > 0 && play.distance >= settings.giveUpDistance;
    const Vec2 offset = givingUp ? giveUpOffset(field) : planner.chooseSteerOffset(field, dt);
    const Vec2 point = steerAnchor + offset;
    if (!onScreen(point, kFingerMargin)) {
        // Out of room: lift the thumb; it lands again at its rest next frame.
        lift(steerFinger);
        return;
    }
    move(steerFinger, point);
}

// Straight at the nearest real obstacle or shot, to end the run.
Vec2 PlayBot::giveUpOffset(const FieldSnapshot& field) const {
    const SeenThreat* nearest = nullptr;
    for (const SeenThreat& threat : field.threats) {
        if (threat.boss || threat.foreseen) continue;
        if (!nearest || threat.box.centre.distance(field.character) <
                            nearest->box.centre.distance(field.character)) {
            nearest = &threat;
        }
    }
    if (!nearest) return field.steerOffset;
    const Vec2 to = nearest->box.centre - field.home;
    const Vec2 speed = field.steeringSpeed;
    return Vec2(speed.x == 0.0f ? 0.0f : to.x / speed.x, speed.y == 0.0f ? 0.0f : to.y / speed.y);
}

void PlayBot::liftFingers() {
    lift(steerFinger);
    lift(fireFinger);
}

bool PlayBot::tap(const std::optional<Vec2>& point) {
    if (!point) return false;
    press(tapFinger, *point);
    return true;
}

void PlayBot::press(Finger& finger, Vec2 point) {
    finger.down = true;
    finger.pixels = pixelsOf(point);
    events.push_back(
        HostEvent::touch(HostEvent::Kind::TouchDown, finger.id, finger.pixels.x, finger.pixels.y));
}

void PlayBot::move(Finger& finger, Vec2 point) {
    const Vec2 pixels = pixelsOf(point);
    if (pixels == finger.pixels) return;
    finger.pixels = pixels;
    events.push_back(HostEvent::touch(HostEvent::Kind::TouchMove, finger.id, pixels.x, pixels.y));
}

void PlayBot::lift(Finger& finger) {
    if (!finger.down) return;
    finger.down = false;
    events.push_back(
        HostEvent::touch(HostEvent::Kind::TouchUp, finger.id, finger.pixels.x, finger.pixels.y));
}

// Whole pixels, as a touch screen reports them.
Vec2 PlayBot::pixelsOf(Vec2 point) const {
    const engine::View* view = engine::Director::shared().getView();
    const float scale = view ? view->scale() : 1.0f;
    const float height = engine::Director::shared().visibleSize().height;
    return Vec2(std::round(point.x * scale), std::round((height - point.y) * scale));
}

Vec2 PlayBot::pointOf(Vec2 pixels) const {
    const engine::View* view = engine::Director::shared().getView();
    return view ? view->pointFromPixels(pixels) : pixels;
}

}  // namespace brinefall
