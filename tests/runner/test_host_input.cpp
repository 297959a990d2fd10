/*
 * Delivers host events to a running scene and checks what its layer hears, with which ids,
 * positions and key words. The fixture runs a fresh scene for each test, and the layer in it logs
 * every callback as a line of text that the tests compare as a whole list. Some tests hand over
 * HostEvents directly; others build SDL events and pass them through SdlInput first, so the path
 * from window event to game callback is covered end to end. The View, Director and AudioEngine are
 * shared objects, so tests must set or reset the state they depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "hosts/common/HostInput.h"
#include "hosts/desktop/SdlInput.h"

namespace {

using brinefall::HostEvent;

// Writes each touch set it gets as "began 1,2" with the touches' ids.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        return engine::autoreleasedIfInitialised(layer, layer->init());
    }
    void touchesBegan(const engine::TouchSet& set) override { record("began", set); }
    void touchesMoved(const engine::TouchSet& set) override { record("moved", set); }
    void touchesEnded(const engine::TouchSet& set) override { record("ended", set); }
    // Key callbacks log into the same list as touches, so one comparison also proves the order
    // between the two.
    bool keyPressed(engine::Key key) override {
        sets.push_back(std::string("pressed ") + engine::keyWord(key));
        return true;
    }
    bool keyReleased(engine::Key key) override {
        sets.push_back(std::string("released ") + engine::keyWord(key));
        return true;
    }

    // One line per callback, in order of arrival. Tests compare the whole list, so an unexpected
    // extra callback fails them too.
    std::vector<std::string> sets;
    // Where the last touch of the latest touch set was, in design points. Key callbacks leave it
    // alone.
    engine::Vec2 lastLocation;

private:
    // A space goes before the first id and a comma before each later one, so ids 1 and 2 under
    // "began" give "began 1,2". The set must hold at least one touch, because its last one is read
    // after the loop.
    void record(const char* phase, const engine::TouchSet& set) {
        std::string line = phase;
        for (std::size_t i = 0; i < set.size(); ++i)
            line += (i ? "," : " ") + std::to_string(set[i]->id());
        sets.push_back(line);
        lastLocation = set.back()->location();
    }
};

HostEvent touch(HostEvent::Kind kind, int id, float x = 0, float y = 0) {
    return HostEvent::touch(kind, id, x, y);
}

class HostInputTest : public ::testing::Test {
protected:
    // The 960 x 640 frame shows a design 320 points high, so one point is 640 / 320 = 2 pixels,
    // and the width comes to 960 / 2 = 480 points. The position test below depends on this factor.
    void SetUp() override {
        engine::View& view = engine::View::shared();
        view.setFrameSize(engine::Size(960, 640));
        view.setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::shared().setView(&view);
        layer = RecordingLayer::create();
        layer->setTouchEnabled(true);
        layer->setKeyboardEnabled(true);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::shared().runWithScene(scene);
    }
    // The Director outlives each test, so it is reset here to keep one test's scene out of the
    // next.
    void TearDown() override { engine::Director::shared().reset(); }

    // Set anew by SetUp and never deleted by the tests, which use it only while its scene is
    // running.
    RecordingLayer* layer = nullptr;
};

TEST_F(HostInputTest, ConsecutiveTouchesOfOneKindFormOneSet) {
    using K = HostEvent::Kind;
    // Seven events make five sets, since a set closes when the kind changes. The lift of touch 2
    // splits the moves: the first two share a set, while the later move of touch 1 stands alone.
    // Ids keep the order in which their events came.
    EXPECT_TRUE(brinefall::deliverHostEvents({touch(K::TouchDown, 1), touch(K::TouchDown, 2),
                                              touch(K::TouchMove, 1), touch(K::TouchMove, 2),
                                              touch(K::TouchUp, 2), touch(K::TouchMove, 1),
                                              touch(K::TouchUp, 1)}));
    EXPECT_EQ(layer->sets, (std::vector<std::string>{"began 1,2", "moved 1,2", "ended 2", "moved 1",
                                                     "ended 1"}));
}

TEST_F(HostInputTest, PixelsFromTheTopLeftBecomePointsFromTheBottomLeft) {
    // At 2 pixels a point, x is 100 / 2 = 50. Pixels count down from the top and points up from
    // the bottom, so y is (640 - 40) / 2 = 300.
    brinefall::deliverHostEvents({touch(HostEvent::Kind::TouchDown, 0, 100, 40)});
    EXPECT_FLOAT_EQ(layer->lastLocation.x, 50);
    EXPECT_FLOAT_EQ(layer->lastLocation.y, 300);
}

// The event starts zeroed, so the key has no modifiers and does not count as a repeat. The same
// zeroing in the pad helpers leaves the device number at 0.
SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event padButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// The value has to fit SDL's signed 16-bit axis range, -32768 to 32767, as the cast would change a
// larger one.
SDL_Event padAxis(SDL_GameControllerAxis axis, int value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = static_cast<Sint16>(value);
    return event;
}

// Every key, button and stick of the controls reaches the game as its meaning, pressed and
// released, through the window's translation.
TEST_F(HostInputTest, KeysButtonsAndSticksReachTheGameAsTheirMeaning) {
    const auto key = [](SDL_Keycode code) {
        return std::vector<SDL_Event>{keyEvent(SDL_KEYDOWN, code), keyEvent(SDL_KEYUP, code)};
    };
    const auto pad = [](SDL_GameControllerButton button) {
        return std::vector<SDL_Event>{padButton(SDL_CONTROLLERBUTTONDOWN, button),
                                      padButton(SDL_CONTROLLERBUTTONUP, button)};
    };
    // An axis has no release event: the stick or trigger lets go by coming back to 0.
    const auto stick = [](SDL_GameControllerAxis axis, int value) {
        return std::vector<SDL_Event>{padAxis(axis, value), padAxis(axis, 0)};
    };
    // Each row gives the events of one press and release and the word the game should hear. SDL's
    // vertical axis grows downwards, so -30000 is the stick pushed up.
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        const char* meaning;
    } cases[] = {
        {"up arrow", key(SDLK_UP), "up"},
        {"W", key(SDLK_w), "up"},
        {"d-pad up", pad(SDL_CONTROLLER_BUTTON_DPAD_UP), "up"},
        {"stick up", stick(SDL_CONTROLLER_AXIS_LEFTY, -30000), "up"},
        {"S", key(SDLK_s), "down"},
        {"stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 30000), "down"},
        {"A", key(SDLK_a), "left"},
        {"d-pad left", pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), "left"},
        {"D", key(SDLK_d), "right"},
        {"stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), "right"},
        {"space", key(SDLK_SPACE), "accept"},
        {"enter", key(SDLK_RETURN), "accept"},
        {"south button", pad(SDL_CONTROLLER_BUTTON_A), "accept"},
        {"right trigger", stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), "accept"},
        {"escape", key(SDLK_ESCAPE), "back"},
        {"backspace", key(SDLK_BACKSPACE), "back"},
        {"east button", pad(SDL_CONTROLLER_BUTTON_B), "back"},
        {"P", key(SDLK_p), "pause"},
        {"start", pad(SDL_CONTROLLER_BUTTON_START), "pause"},
    };
    for (const auto& c : cases) {
        // All rows share one layer, so its log is emptied first. The translator is new for each
        // row, so nothing held in one row can affect the next.
        layer->sets.clear();
        brinefall::SdlInput input(960, 640);
        std::vector<HostEvent> events;
        for (const SDL_Event& event : c.events) input.translate(event, events);
        EXPECT_TRUE(brinefall::deliverHostEvents(events));
        EXPECT_EQ(layer->sets, (std::vector<std::string>{std::string("pressed ") + c.meaning,
                                                         std::string("released ") + c.meaning}))
            << c.name;
    }
}

// M mutes and unmutes; the volume keys step by tenths and unmute. None reaches the game.
TEST_F(HostInputTest, SoundKeysSetTheVolumes) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // The rows are one sequence, not separate cases: each expects the volumes left by the row
    // before, starting unmuted at 1 and 1. After the second mute, the left bracket brings the
    // music back at 0.9 and takes the effects from 1 to 0.9 in the same press. The second press of
    // equals shows that the volume stops at 1.
    const struct {
        SDL_Keycode key;
        float music, effects;
    } steps[] = {
        {SDLK_m, 0, 0},
        {SDLK_m, 1, 1},
        {SDLK_MINUS, 0.9f, 1},
        {SDLK_m, 0, 0},
        {SDLK_LEFTBRACKET, 0.9f, 0.9f},
        {SDLK_EQUALS, 1, 0.9f},
        {SDLK_EQUALS, 1, 0.9f},
        {SDLK_RIGHTBRACKET, 1, 1},
    };
    for (const auto& step : steps) {
        // A new translator for every step means that the mute and the volumes to return to have to
        // survive outside SdlInput.
        brinefall::SdlInput input(960, 640);
        std::vector<HostEvent> events;
        input.translate(keyEvent(SDL_KEYDOWN, step.key), events);
        brinefall::deliverHostEvents(events);
        EXPECT_FLOAT_EQ(audio.musicVolume(), step.music) << SDL_GetKeyName(step.key);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), step.effects) << SDL_GetKeyName(step.key);
    }
    EXPECT_TRUE(layer->sets.empty());
}

TEST_F(HostInputTest, QuitStopsDelivery) {
    HostEvent quit;
    quit.kind = HostEvent::Kind::Quit;
    // The touch behind the quit is dropped, and the false answer tells the caller that the run is
    // over.
    EXPECT_FALSE(brinefall::deliverHostEvents({quit, touch(HostEvent::Kind::TouchDown, 1)}));
    EXPECT_TRUE(layer->sets.empty());
}

}  // namespace
