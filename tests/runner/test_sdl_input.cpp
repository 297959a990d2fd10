/*
 * Feeds SDL events to the window's translator and checks the host events that come out, written as
 * short words for easy comparison. One translator handles a whole list of events, because it
 * remembers held buttons, finger ids, the window's size and whether the game is in the background;
 * the order within each list therefore matters. The last part covers the keys that command the
 * window itself, which two separate functions recognise from a single event without such memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/SdlInput.h"
#include "hosts/desktop/WindowCommands.h"
#include "tests/runner/SdlEvents.h"

namespace {

using brinefall::HostEvent;
using namespace sdlevents;

// "down 0 10,20" for touches, "hover 10,20", the kind word (and key) otherwise.
std::vector<std::string> translated(const std::vector<SDL_Event>& events) {
    // The frame is 200 x 100 pixels, which all expected positions below refer to.
    brinefall::SdlInput input(200, 100);
    std::vector<HostEvent> out;
    // One SDL event may append no host event, one or several: a quit can give two, and an
    // unplugged pad one for each key it held.
    for (const SDL_Event& event : events) input.translate(event, out);
    std::vector<std::string> words;
    for (const HostEvent& e : out) {
        std::string word = brinefall::kindWord(e.kind);
        if (!e.key.empty()) word += " " + e.key;
        // The casts cut fractions off, so small rounding errors of the scaling just above a whole
        // number do not show.
        const std::string at = std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
        if (e.kind == HostEvent::Kind::TouchDown || e.kind == HostEvent::Kind::TouchMove ||
            e.kind == HostEvent::Kind::TouchUp)
            word += " " + std::to_string(e.touchId) + " " + at;
        if (e.kind == HostEvent::Kind::Hover) word += " " + at;
        words.push_back(word);
    }
    return words;
}

using Words = std::vector<std::string>;

// The left button steers as a finger does, the right one fires beside it, and a mouse that
// holds neither only points.
TEST(SdlInput, MouseButtonsSteerFireAndPoint) {
    // The mouse is touch 0. Its motion is a hover before the press, a move while the left button
    // is down and a hover again after the release.
    EXPECT_EQ(translated({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                          mouseMotion(15, 25), mouseButton(SDL_MOUSEBUTTONUP, 16, 26),
                          mouseMotion(30, 30)}),
              (Words{"hover 1,1", "down 0 10,20", "move 0 15,25", "up 0 16,26", "hover 30,30"}));
    // The right button is a key, not a touch, so pressing it during a drag leaves touch 0 down and
    // moving.
    EXPECT_EQ(
        translated({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 90, 20, SDL_BUTTON_RIGHT), mouseMotion(12, 30),
                    mouseButton(SDL_MOUSEBUTTONUP, 90, 20, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONUP, 12, 30)}),
        (Words{"down 0 10,20", "key_down mouse_right", "move 0 12,30", "key_up mouse_right",
               "up 0 12,30"}));
    // The middle button does nothing. SDL also makes mouse events out of touches, marked
    // SDL_TOUCH_MOUSEID; they are dropped, as the finger events already tell of the same touch.
    EXPECT_EQ(
        translated({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_MIDDLE),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                    mouseMotion(3, 4, SDL_TOUCH_MOUSEID)}),
        Words{});
}

TEST(SdlInput, FingersTakeTheLowestFreeIdAndWindowPixels) {
    // Finger 70 takes id 1 and 71 takes 2; lifting 70 frees 1, which 72 then gets. Id 0 stays the
    // mouse's. Finger 99 never went down, so its motion is ignored. SDL gives finger positions as
    // fractions of the window, so 0.5, 0.5 is 100,50 here.
    EXPECT_EQ(
        translated({finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 71, 0.1f, 0.2f),
                    finger(SDL_FINGERUP, 70, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 72, 1.0f, 1.0f),
                    finger(SDL_FINGERMOTION, 71, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 99, 0, 0)}),
        (Words{"down 1 100,50", "down 2 20,20", "up 1 100,50", "down 1 200,100", "move 2 40,20"}));
}

TEST(SdlInput, WindowStateDrivesBackgroundAndForegroundOnce) {
    // Minimizing may also report the window as hidden, and restoring it as shown; only the first
    // of each pair changes the state and gives an event.
    EXPECT_EQ(translated({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN)}),
              (Words{"background", "foreground"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit sends the game to the background first, unless it is there already, as the next check
    // shows.
    EXPECT_EQ(translated({quit}), (Words{"background", "quit"}));
    EXPECT_EQ(translated({window(SDL_WINDOWEVENT_MINIMIZED), quit}), (Words{"background", "quit"}));
}

// The 200 x 100 frame scaled into resized windows: bars left and right, or above and below.
TEST(SdlInput, PositionsMapToTheFrameAfterAResize) {
    // The scale is the smaller of width / 200 and height / 100, and the rest is split into two
    // equal bars. A 600 x 200 window has scale 2 and bars of (600 - 400) / 2 = 100, so mouse x 300
    // gives (300 - 100) / 2 = 100. A 100 x 100 window has scale 0.5 and bars of 25 above and
    // below, so a finger at the top gives (0 - 25) / 0.5 = -50: positions on a bar are passed on,
    // not clamped.
    const struct {
        int width, height;
        int mouseX, mouseY;
        float fingerX, fingerY;
        Words expected;
    } cases[] = {
        {400, 200, 200, 100, 0.25f, 1.0f, {"down 0 100,50", "down 1 50,100"}},
        {600, 200, 300, 200, 1.0f / 6, 0.5f, {"down 0 100,100", "down 1 0,50"}},  // bars at the
                                                                                  // sides
        {200, 300, 0, 150, 0.5f, 0.5f, {"down 0 0,50", "down 1 100,50"}},  // bars above and below
        {100, 100, 50, 25, 0.0f, 0.0f, {"down 0 100,0", "down 1 0,-50"}},  // on a bar: off the
                                                                           // frame
    };
    for (const auto& c : cases) {
        // The resize has to come first, since it changes how later positions are mapped.
        EXPECT_EQ(translated({resized(c.width, c.height),
                              mouseButton(SDL_MOUSEBUTTONDOWN, c.mouseX, c.mouseY),
                              finger(SDL_FINGERDOWN, 5, c.fingerX, c.fingerY)}),
                  c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(SdlInput, LosingTheFocusIsSaidUnlessInTheBackground) {
    // The second loss of focus comes after the minimize and adds nothing, so three window events
    // give two words.
    EXPECT_EQ(translated({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                          window(SDL_WINDOWEVENT_FOCUS_LOST)}),
              (Words{"focus_lost", "background"}));
}

// The stick and the trigger press past half way and let go under the lower mark, so a stick
// resting near the mark does not chatter; an unplugged pad lets go of what it held.
TEST(SdlInput, GamepadButtonsAndAxesBecomePadKeys) {
    SDL_Event unplugged{};
    unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
    unplugged.cdevice.which = 0;
    // The stick at -20000 presses left. Easing to -12000 is still above the lower mark, so neither
    // it nor the return to -20000 gives an event. The jump to 20000 lets go of left before it
    // presses right. The right stick's axis is not used. Unplugging releases the three keys still
    // held, but not in the order of their presses: right went down before down and comes up after
    // it.
    EXPECT_EQ(
        translated(
            {padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
             padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
             padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
             padAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000), padAxis(SDL_CONTROLLER_AXIS_LEFTX, -12000),
             padAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000),
             padAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000),
             padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767),
             padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
             padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), unplugged}),
        (Words{"key_down pad_a", "key_up pad_a", "key_down pad_dpup", "key_down stick_left",
               "key_up stick_left", "key_down stick_right", "key_down stick_down",
               "key_down pad_righttrigger", "key_up pad_righttrigger", "key_up pad_dpup",
               "key_up stick_down", "key_up stick_right"}));
}

// Window keys act on the window: their press and release never reach the game, and only the
// first press (not a repeat) carries the command out. Plain Enter stays the game's.
TEST(WindowCommands, F12F11AndAltEnterAreTheWindows) {
    using brinefall::WindowCommand;
    // Takes the event by value, so the modifier is set on a copy.
    const auto withAlt = [](SDL_Event event) {
        event.key.keysym.mod = KMOD_LALT;
        return event;
    };
    SDL_Event repeated = key(SDL_KEYDOWN, SDLK_F12);
    repeated.key.repeat = 1;
    // The two answers are independent. A repeat or release of F12 still belongs to the window but
    // starts nothing, while plain Enter counts as a fresh press though it has no command. A caller
    // therefore needs both: the command to keep the key from the game, and the start to act on it
    // once.
    const struct {
        const char* name;
        SDL_Event event;
        WindowCommand command;
        bool starts;
    } cases[] = {
        {"F12", key(SDL_KEYDOWN, SDLK_F12), WindowCommand::Screenshot, true},
        {"F12 held", repeated, WindowCommand::Screenshot, false},
        {"F12 released", key(SDL_KEYUP, SDLK_F12), WindowCommand::Screenshot, false},
        {"F11", key(SDL_KEYDOWN, SDLK_F11), WindowCommand::ToggleFullscreen, true},
        {"Alt+Enter", withAlt(key(SDL_KEYDOWN, SDLK_RETURN)), WindowCommand::ToggleFullscreen,
         true},
        {"Alt+Enter released", withAlt(key(SDL_KEYUP, SDLK_RETURN)),
         WindowCommand::ToggleFullscreen, false},
        {"Enter", key(SDL_KEYDOWN, SDLK_RETURN), WindowCommand::None, true},
        {"a mouse button", mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), WindowCommand::None, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brinefall::windowCommandOf(c.event), c.command) << c.name;
        EXPECT_EQ(brinefall::startsCommand(c.event), c.starts) << c.name;
    }
}

TEST(SdlInput, EscapeIsTheBackKey) {
    SDL_Event repeated = key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeated.key.repeat = 1;
    // Escape and SDL's own back key share one name, so the release of one ends the press of the
    // other, and the repeat between them is dropped. A key without a name of its own, such as the
    // hash, is passed on as "code_" and its SDL number.
    EXPECT_EQ(translated({key(SDL_KEYDOWN, SDLK_ESCAPE), repeated, key(SDL_KEYUP, SDLK_AC_BACK),
                          key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_HASH)}),
              (Words{"key_down back", "key_up back", "key_down space",
                     "key_down code_" + std::to_string(SDLK_HASH)}));
}

}  // namespace
