#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/screens/CharacterMenu.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ViewportFit.h"
#include "hosts/desktop/RunSession.h"
#include "hosts/desktop/WindowedRun.h"
#include "tests/runner/SdlEvents.h"
#include "tests/support/TestFiles.h"

// A window run in this process on SDL's offscreen driver, with window events pushed as a
// window system would send them. What only a window manager shows (a fullscreen request
// that it refuses) cannot be seen here.
namespace {

bool characterMenuShows() {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    return running && !running->getChildren().empty() &&
           dynamic_cast<CharacterMenu*>(running->getChildren().front());
}

// F11, then a click on the main menu's start button where the window now shows it: the
// mapping follows the size the window reported after going fullscreen.
TEST(WindowRun, AClickAfterAFullscreenToggleLandsOnTheScaledPicture) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir userData;
    brinefall::RunnerOptions options;
    options.assetsDir = BRINEFALL_ASSETS;
    options.userDataDir = userData.path();
    options.noJvm = true;
    options.frames = 120;
    std::string error;
    std::unique_ptr<brinefall::RunSession> session =
        brinefall::RunSession::open(options, nullptr, error);
    ASSERT_TRUE(session) << error;

    long frame = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    bool reached = false;
    session->setExtraInput([&](float) {
        ++frame;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        if (frame == 20) {
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                SDL_Event event = sdlevents::key(type, SDLK_F11);
                SDL_PushEvent(&event);
            }
        }
        if (frame == 60 && window) {
            // Start sits at frame pixel (640, 461) of the 1280 x 720 frame.
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
            brinefall::ViewportFit fit(options.width, options.height);
            fit.resize(windowWidth, windowHeight);
            const int x = fit.left() + 640 * fit.width() / options.width;
            const int y = fit.top() + 461 * fit.height() / options.height;
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event event = sdlevents::mouseButton(type, x, y);
                SDL_PushEvent(&event);
            }
        }
        reached = reached || characterMenuShows();
        return std::vector<brinefall::HostEvent>{};
    });
    brinefall::ScriptPlayer script({});
    EXPECT_EQ(brinefall::runWindowed(options, *session, script, nullptr), 0);
    session.reset();
    SDL_Quit();
    EXPECT_TRUE(reached) << "the click at the start button of a " << windowWidth << "x"
                         << windowHeight << " window missed it";
}

}  // namespace
