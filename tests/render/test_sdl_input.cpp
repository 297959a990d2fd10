/*
 * Feeds hand-built SDL events through brinefall::SdlInput and compares the host events that come
 * out, written as short words. The helpers at the top each fill in one kind of SDL_Event, and
 * translated() pushes a whole sequence through one translator and turns the output into strings.
 * The translator carries state from event to event, such as held touches and whether the window is
 * in the background, so each expectation depends on the order of its list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/desktop/SdlInput.h"

namespace {

using brinefall::HostEvent;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL reports touch positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

// "down 0 10,20" for touches, the kind word (and key) otherwise.
std::vector<std::string> translated(const std::vector<SDL_Event>& events) {
    // A fresh translator for each call, so no held touch or window state leaks from one
    // expectation to the next. Finger fractions are scaled by this 200 by 100 size.
    brinefall::SdlInput input(200, 100);
    std::vector<HostEvent> out;
    for (const SDL_Event& event : events) input.translate(event, out);
    std::vector<std::string> words;
    for (const HostEvent& e : out) {
        std::string word = brinefall::kindWord(e.kind);
        if (!e.key.empty()) word += " " + e.key;
        if (e.kind == HostEvent::Kind::TouchDown || e.kind == HostEvent::Kind::TouchMove ||
            e.kind == HostEvent::Kind::TouchUp)
            word += " " + std::to_string(e.touchId) + " " + std::to_string(int(e.x)) + "," +
                    std::to_string(int(e.y));
        words.push_back(word);
    }
    return words;
}

using Words = std::vector<std::string>;

TEST(SdlInput, TheLeftMouseButtonIsTouchZeroWhileHeld) {
    EXPECT_EQ(translated({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                          mouseMotion(15, 25), mouseButton(SDL_MOUSEBUTTONUP, 16, 26),
                          mouseMotion(30, 30)}),
              (Words{"down 0 10,20", "move 0 15,25", "up 0 16,26"}));
    // The second event is the mouse click SDL makes up from a touch, marked by SDL_TOUCH_MOUSEID.
    // Letting it through would report the same finger twice.
    EXPECT_EQ(
        translated({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT),
                    mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}),
        Words{});
}

TEST(SdlInput, FingersTakeTheLowestFreeIdAndWindowPixels) {
    // Finger 70 gets id 1 and 71 gets id 2; lifting 70 frees id 1 for finger 72. Finger 99 never
    // went down, so its motion yields nothing. The point 0.5, 0.5 becomes 100,50.
    EXPECT_EQ(
        translated({finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 71, 0.1f, 0.2f),
                    finger(SDL_FINGERUP, 70, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 72, 1.0f, 1.0f),
                    finger(SDL_FINGERMOTION, 71, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 99, 0, 0)}),
        (Words{"down 1 100,50", "down 2 20,20", "up 1 100,50", "down 1 200,100", "move 2 40,20"}));
}

TEST(SdlInput, WindowStateDrivesBackgroundAndForegroundOnce) {
    EXPECT_EQ(translated({window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN)}),
              (Words{"background", "foreground"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translated({quit}), (Words{"background", "quit"}));
    // Already in the background, so quitting adds no second "background".
    EXPECT_EQ(translated({window(SDL_WINDOWEVENT_MINIMIZED), quit}), (Words{"background", "quit"}));
}

TEST(SdlInput, EscapeIsTheBackKey) {
    // The repeat flag marks a key held down; such an event must yield nothing.
    SDL_Event repeated = key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeated.key.repeat = 1;
    EXPECT_EQ(translated({key(SDL_KEYDOWN, SDLK_ESCAPE), repeated, key(SDL_KEYUP, SDLK_AC_BACK),
                          key(SDL_KEYDOWN, SDLK_SPACE)}),
              (Words{"key_down back", "key_up back", "key_down space"}));
}

}  // namespace
