/*
 * Checks that keys drive the field as fingers do, both for steering and for the gun. Key events go
 * straight into the director's key dispatcher and touches come through the fixture, so both kinds
 * of input reach a real running field. The steering test plays each motion twice, by keys and then
 * by a finger on another new field, and compares where the two ended. The gun test walks through
 * scripted sequences of presses and touches and reads the firing flag after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/platform/Director.h"
#include "tests/game/test_field_fixture.h"

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class FieldKeysTest : public FieldTest {
protected:
    static void key(Key which, bool pressed) {
        engine::Director::shared().keyDispatcher().handleKey(which, pressed);
    }

    // Every case starts on a field of its own.
    void freshField(float width = 480.0f, float height = 320.0f) {
        // The order matters: the previous field is dropped first, the screen size is set next, and
        // startField comes last because it creates the field for the screen in force at that
        // moment.
        engine::Director::shared().reset();
        useScreen(width, height);
        startField();
    }

    // Holds values rather than references, so the result of the key run can still be compared
    // after freshField has replaced the field it was read from.
    struct State {
        Vec2 offset;
        float tilt;
        Vec2 position;
    };
    State state() const { return {field->getSteerOffset(), field->getTilt(), player->position}; }
};

void expectSame(const char* what, Vec2 keys, Vec2 touches) {
    EXPECT_NEAR(keys.x, touches.x, 1e-3) << what << " x";
    EXPECT_NEAR(keys.y, touches.y, 1e-3) << what << " y";
}

// One frame with direction keys held moves the target as a finger moving as far within
// that frame does: the same offset, tilt and character position.
TEST_F(FieldKeysTest, DirectionKeysSteerAsAFingerMovingAsFarWould) {
    // Key steering speed is per second, so one frame of 1/60 s moves the target by a sixtieth of
    // it. The finger is later moved by this same distance.
    const float step = GameFieldScene::kKeySteeringSpeed * kFrame;
    const struct {
        const char* name;
        std::vector<Key> held;
        Vec2 moved;
    } cases[] = {
        {"up", {Key::Up}, Vec2(0, step)},
        {"down", {Key::Down}, Vec2(0, -step)},
        {"left", {Key::Left}, Vec2(-step, 0)},
        {"right", {Key::Right}, Vec2(step, 0)},
        {"up and right", {Key::Up, Key::Right}, Vec2(step, step)},
        {"left and right cancel", {Key::Left, Key::Right, Key::Down}, Vec2(0, -step)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshField();
        runSeconds(0.5f);  // the character settles at home first
        for (Key held : c.held) key(held, true);
        runSeconds(kFrame);
        for (Key held : c.held) key(held, false);
        runSeconds(kFrame);  // released: the target stays where it was steered
        const State byKeys = state();

        freshField();
        runSeconds(0.5f);
        const Vec2 landing(150, 160);
        touch(TouchPhase::Begin, 1, landing);
        touch(TouchPhase::Move, 1, landing + c.moved);
        runSeconds(kFrame);
        touch(TouchPhase::End, 1, landing + c.moved);
        runSeconds(kFrame);
        const State byTouch = state();

        expectSame("offset", byKeys.offset, byTouch.offset);
        EXPECT_NEAR(byKeys.tilt, byTouch.tilt, 1e-3);
        expectSame("position", byKeys.position, byTouch.position);
        // Two fields that both ignored their input would pass the comparisons above. This is also
        // why the cancelling case holds Down as well: left and right alone would leave a zero
        // offset.
        EXPECT_NE(byKeys.offset, Vec2()) << "the keys steered nothing";
    }
}

// The fire key and a finger in the fire zone each hold the gun; it stops when neither does,
// whatever order they change in.
TEST_F(FieldKeysTest, TheFireKeyHoldsTheGunLikeAFireTouch) {
    // The cases run on a 1280 by 720 screen, which is 569 points wide, so x = 500 is visible. On
    // the default 480 by 320 it would lie past the right edge.
    const Vec2 fireZone(500, 100);
    const auto fireTouch = [&](TouchPhase phase) { touch(phase, 7, fireZone); };
    // The closure runs later, from the steps table, so it copies the point; a reference to this
    // parameter would dangle by then.
    const auto slideTo = [&](Vec2 point) {
        return [this, point] { touch(TouchPhase::Move, 7, point); };
    };
    const Vec2 steeringZone(100, 100);
    const auto down = [] { key(Key::Accept, true); };
    const auto up = [] { key(Key::Accept, false); };
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        std::vector<bool> firing;  // after each step
    } cases[] = {
        {"key alone", {down, up}, {true, false}},
        {"finger lifts while the key holds",
         {[&] { fireTouch(TouchPhase::Begin); }, down, [&] { fireTouch(TouchPhase::End); }, up},
         {true, true, true, false}},
        {"key lets go while the finger holds",
         {down, [&] { fireTouch(TouchPhase::Begin); }, up, [&] { fireTouch(TouchPhase::End); }},
         {true, true, true, false}},
        {"key lets go while the finger has slid into the steering zone",
         {[&] { fireTouch(TouchPhase::Begin); }, down, slideTo(steeringZone), up,
          [&] { fireTouch(TouchPhase::End); }},
         {true, true, true, false, false}},
        {"finger slides out and back while the key holds",
         {down, [&] { fireTouch(TouchPhase::Begin); }, slideTo(steeringZone), up, slideTo(fireZone),
          [&] { fireTouch(TouchPhase::End); }},
         {true, true, true, false, true, false}},
        {"key pressed and let go with the finger resting outside the fire zone",
         {[&] { fireTouch(TouchPhase::Begin); }, slideTo(steeringZone), down, up},
         {true, false, true, false}},
        {"focus lost lets go of the key",
         {down, [] { engine::Director::shared().keyDispatcher().handleFocusLost(); }, up},
         {true, false, false}},
        {"no key after the game is over",
         {[&] { field->setGameOver(true); }, down, up},
         {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshField(1280, 720);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            c.steps[i]();
            // No frame runs between steps, so the flag has to change while the event itself is
            // handled.
            EXPECT_EQ(player->firing, c.firing[i]) << "after step " << i;
        }
    }
}

TEST_F(FieldKeysTest, LosingTheFocusLetsGoOfTheDirectionKeys) {
    startField();
    key(Key::Right, true);
    runSeconds(kFrame);
    const Vec2 steered = field->getSteerOffset();
    engine::Director::shared().keyDispatcher().handleFocusLost();
    // Thirty frames with a key still held would carry the offset well beyond the one-frame value,
    // so exact equality shows that steering stopped.
    runSeconds(0.5f);  // the key's release never came: the window had lost the focus
    EXPECT_EQ(field->getSteerOffset(), steered);
}

}  // namespace
