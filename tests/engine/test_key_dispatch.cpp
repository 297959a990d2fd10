#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/KeyDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "test_scene_support.h"

namespace {

using engine::Key;
using engine::Layer;
using engine::Menu;
using engine::MenuItemSprite;

// Writes each key it sees as "<name> pressed up"; takes the keys it is told to.
class KeyLog : public Layer {
public:
    static KeyLog* create(std::vector<std::string>* lines, const char* name,
                          std::vector<Key> taken) {
        auto* layer = new KeyLog();
        layer->lines = lines;
        layer->name = name;
        layer->taken = std::move(taken);
        return engine::autoreleasedIfInitialised(layer, layer->init());
    }
    bool keyPressed(Key key) override {
        lines->push_back(std::string(name) + " pressed " + engine::keyWord(key));
        return std::find(taken.begin(), taken.end(), key) != taken.end();
    }
    bool keyReleased(Key key) override {
        lines->push_back(std::string(name) + " released " + engine::keyWord(key));
        return false;
    }
    void focusLost() override { lines->push_back(std::string(name) + " focus lost"); }

    std::vector<std::string>* lines = nullptr;
    const char* name = "";
    std::vector<Key> taken;
};

class KeyDispatch : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    MenuItemSprite* button(const char* name, float x, float y) {
        engine::SpriteFrame* frame = scenetest::makeFrame(40, 20);
        auto* item = MenuItemSprite::create(engine::Sprite::createWithSpriteFrame(frame),
                                            engine::Sprite::createWithSpriteFrame(frame),
                                            [this, name](engine::Ref*) { lines.push_back(name); });
        item->setPosition(x, y);
        return item;
    }

    void press(Key key) {
        director().keyDispatcher().handleKey(key, true);
        director().keyDispatcher().handleKey(key, false);
    }

    // The item whose focus frame the last drawn frame shows, by the frame's corner.
    std::string framed() {
        frame();
        std::string found = "none";
        for (const auto& draw : recorder.draws) {
            if (draw.texture) continue;
            for (const auto& [name, item] : named) {
                const engine::Rect box = item->boundingBox();
                const engine::Vec2 corner =
                    box.origin - engine::Vec2(Menu::kFocusMargin, Menu::kFocusMargin);
                if (draw.quad.bottomLeft.position == corner) found = name;
            }
        }
        return found;
    }

    std::string focused() const {
        engine::MenuItem* item = director().keyDispatcher().focusedItem();
        for (const auto& [name, candidate] : named)
            if (candidate == item) return name;
        return "none";
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, engine::MenuItem*>> named;
};

TEST_F(KeyDispatch, LayersFrontMostFirstUntilOneTakesTheKey) {
    Layer* back = KeyLog::create(&lines, "back", {Key::Up});
    Layer* front = KeyLog::create(&lines, "front", {Key::Pause});
    Layer* deaf = KeyLog::create(&lines, "deaf", {Key::Up, Key::Pause});
    back->setKeyboardEnabled(true);
    front->setKeyboardEnabled(true);
    scene->addChild(back);
    scene->addChild(front);
    scene->addChild(deaf);  // front-most, but not keyboard-enabled
    press(Key::Up);
    press(Key::Pause);
    director().keyDispatcher().handleFocusLost();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "front pressed up", "back pressed up", "front released up",
                         "back released up", "front pressed pause", "front released pause",
                         "back released pause", "front focus lost", "back focus lost"}));
}

// Three buttons in an L: play, options to its right and a little lower, quit below play.
TEST_F(KeyDispatch, ArrowsMoveAVisibleFocusAndAcceptPressesIt) {
    MenuItemSprite* play = button("play", 200, 200);
    MenuItemSprite* options = button("options", 320, 190);
    MenuItemSprite* quit = button("quit", 200, 100);
    named = {{"play", play}, {"options", options}, {"quit", quit}};
    Layer* screen = Layer::create();
    screen->addChild(Menu::create({play, options}));
    screen->addChild(Menu::create({quit}));  // a second menu of the same screen
    scene->addChild(screen);

    const struct {
        Key key;
        const char* focus;
    } steps[] = {
        {Key::Left, "play"},  // the first press shows the focus on the first item
        {Key::Left, "play"},  // nothing further left
        {Key::Right, "options"}, {Key::Down, "quit"}, {Key::Up, "play"}, {Key::Down, "quit"},
    };
    EXPECT_EQ(framed(), "none") << "no focus shows before a key is pressed";
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(focused(), step.focus) << engine::keyWord(step.key);
        EXPECT_EQ(framed(), step.focus) << engine::keyWord(step.key);
    }
    press(Key::Accept);
    EXPECT_EQ(lines, (std::vector<std::string>{"quit"}));

    // A disabled button is passed over and cannot be pressed by key.
    options->setEnabled(false);
    press(Key::Up);
    press(Key::Right);
    EXPECT_EQ(focused(), "play");
    press(Key::Accept);
    EXPECT_EQ(lines, (std::vector<std::string>{"quit", "play"}));
}

// The layout of a character screen: play bottom right, back bottom left, an arrow above and
// a little left of play. Left from play goes to back, not to the nearer arrow up the side;
// with nothing within 45 degrees, anything on the key's side will do.
TEST_F(KeyDispatch, TheFocusMovesStraightAheadBeforeAside) {
    MenuItemSprite* play = button("play", 440, 60);
    MenuItemSprite* back = button("back", 40, 60);
    MenuItemSprite* next = button("next", 400, 160);
    named = {{"play", play}, {"back", back}, {"next", next}};
    scene->addChild(Menu::create({play, back, next}));
    const struct {
        Key key;
        const char* focus;
    } steps[] = {{Key::Left, "play"}, {Key::Left, "back"}, {Key::Up, "next"}, {Key::Down, "play"}};
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(focused(), step.focus) << engine::keyWord(step.key);
    }
}

TEST_F(KeyDispatch, AnOverlayTakesTheFocusAndBackPressesItsBackItem) {
    MenuItemSprite* pauseButton = button("pause button", 400, 300);
    MenuItemSprite* resume = button("resume", 240, 200);
    MenuItemSprite* quit = button("quit", 240, 120);
    named = {{"pause button", pauseButton}, {"resume", resume}, {"quit", quit}};
    Layer* run = Layer::create();
    run->addChild(Menu::create({pauseButton}));
    scene->addChild(run);
    press(Key::Down);
    EXPECT_EQ(focused(), "pause button");
    press(Key::Back);
    EXPECT_TRUE(lines.empty()) << "no back item: Back presses nothing";

    Layer* overlay = Layer::create();
    Menu* overlayMenu = Menu::create({resume, quit});
    overlayMenu->setBackItem(resume);
    overlay->addChild(overlayMenu);
    run->addChild(overlay);
    press(Key::Down);
    EXPECT_EQ(focused(), "resume") << "the screen under the overlay keeps no focus";
    EXPECT_EQ(framed(), "resume");
    press(Key::Down);
    EXPECT_EQ(focused(), "quit");
    press(Key::Back);
    press(Key::Pause);
    EXPECT_EQ(lines, (std::vector<std::string>{"resume", "resume"}));

    // A layer that takes a key keeps it from the menus.
    Layer* field = KeyLog::create(&lines, "field", {Key::Accept});
    field->setKeyboardEnabled(true);
    scene->addChild(field);
    lines.clear();
    press(Key::Accept);
    EXPECT_EQ(lines, (std::vector<std::string>{"field pressed accept", "field released accept"}));

    overlay->removeFromParent();
    EXPECT_EQ(focused(), "none") << "the focus leaves with its screen";
}

// A key held down while a screen appears (a repeat from the host, or a second key of the same
// meaning, arrives as another press) acts on it only once released and pressed again.
TEST_F(KeyDispatch, AKeyAlreadyDownWhenAScreenAppearsPressesNothingThere) {
    Layer* field = KeyLog::create(&lines, "field", {});
    field->setKeyboardEnabled(true);
    scene->addChild(field);
    director().keyDispatcher().handleKey(Key::Back, true);

    MenuItemSprite* back = button("back", 240, 120);
    MenuItemSprite* restart = button("restart", 320, 120);
    named = {{"back", back}, {"restart", restart}};
    Layer* over = Layer::create();
    Menu* menu = Menu::create({back, restart});
    menu->setBackItem(back);
    menu->setStartItem(restart);
    over->addChild(menu);
    scene->addChild(over);
    director().keyDispatcher().handleKey(Key::Back, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"field pressed back"}));
    director().keyDispatcher().handleKey(Key::Back, false);
    director().keyDispatcher().handleKey(Key::Back, false);
    EXPECT_EQ(lines, (std::vector<std::string>{"field pressed back", "field released back"}));

    // The focus starts on the menu's start item; a fresh Back presses the back item.
    press(Key::Right);
    EXPECT_EQ(focused(), "restart");
    lines.clear();
    press(Key::Back);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"field pressed back", "back", "field released back"}));

    // Losing the focus lets go of every key: the next press counts.
    director().keyDispatcher().handleKey(Key::Accept, true);
    director().keyDispatcher().handleFocusLost();
    lines.clear();
    director().keyDispatcher().handleKey(Key::Accept, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"field pressed accept", "restart"}));
}

// The volume is kept by the engine and reaches every device, also one installed later.
TEST(AudioVolume, IsClampedAndReachesEachBackend) {
    class VolumeBackend : public engine::SilentAudioBackend {
    public:
        VolumeBackend(float* musicOut, float* effectsOut) : music(musicOut), effects(effectsOut) {}
        void setMusicVolume(float volume) override { *music = volume; }
        void setEffectsVolume(float volume) override { *effects = volume; }
        float* music;
        float* effects;
    };
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    float music = -1;
    float effects = -1;
    const struct {
        float asked, kept;
    } cases[] = {{0.4f, 0.4f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& c : cases) {
        audio.setMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked / 2);
        audio.setBackend(std::make_unique<VolumeBackend>(&music, &effects));
        EXPECT_EQ(music, c.kept) << c.asked;
        EXPECT_EQ(effects, audio.effectsVolume()) << c.asked;
        audio.setMusicVolume(0.25f);
        EXPECT_EQ(music, 0.25f);
    }
    audio.setMusicVolume(1.0f);
    audio.setEffectsVolume(1.0f);
    audio.setBackend(nullptr);
}

}  // namespace
