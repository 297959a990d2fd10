// The game launched on a broken configuration and played: one of the three property lists
// comes from the input (its first byte says which), the rest is shipped. The launch, the
// splash, the main menu, the character selection and a run must cope with whatever it says.
#include <cstdint>

#include "Classes/config/GameController.h"
#include "Classes/startup/GameApplication.h"
#include "FuzzSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/platform/TouchDispatcher.h"
#include "engine/view/View.h"
#include "tests/support/EngineReset.h"

namespace {
constexpr float kWidth = 480.0f;
constexpr float kHeight = 320.0f;
constexpr float kFrame = 1.0f / 30.0f;

void play(int frames) {
    for (int frame = 0; frame < frames; ++frame) engine::Director::shared().mainLoop(kFrame);
}

// A tap on the item's configured place (points are pixels on this screen, y from the top).
void tap(const char* item) {
    const engine::Vec2 at = GameController::sharedGameController()->getPositionOfUIItem(item);
    const std::vector<engine::HostTouch> touch = {{1, engine::Vec2(at.x, kHeight - at.y)}};
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    touches.handleTouches(engine::TouchPhase::Begin, touch);
    play(1);
    touches.handleTouches(engine::TouchPhase::End, touch);
    play(1);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    fuzz::prepareConfiguration();
    engine::FileUtils::shared().setUserDataDirectory(fuzz::workFolder() + "/user-data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (!fuzz::writeConfigurationFrom(data, size)) return 0;
    resetEngine();
    engine::View::shared().setFrameSize(engine::Size(kWidth, kHeight));
    // The reset deletes the application, as it does after a test that started the game.
    if ((new GameApplication(nullptr))->run()) {
        play(10);
        tap("GUI_StartButton-image");
        tap("GUI_ContinueButton-image");
        play(150);
    }
    resetEngine();
    fuzz::drainPool();
    return 0;
}
