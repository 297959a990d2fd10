/*
 * Brings the game from launch to its first scene and handles the moves to the background and back.
 * The constructor hands the virtual machine to the host bridge before any launch step runs.
 * Launching then goes in a fixed order: the frame size picks the density, the density sets the
 * search path, and the configuration is checked through that path before the splash scene starts.
 */
#include "Classes/startup/GameApplication.h"

#include "Classes/checker/ConfigChecker.h"
#include "Classes/common/DensityClass.h"
#include "Classes/common/ScreenDensity.h"
#include "Classes/services/QXSettingsController.h"
#include "Classes/startup/SplashScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/view/View.h"

GameApplication::GameApplication(JavaVM* vm) {
    QX::GameCenter::shared();
    QX::GameCenter::static_setJvm(vm);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    engine::View& view = engine::View::shared();
    director.resume();
    director.setView(&view);
    director.setAnimationInterval(1.0 / 60.0);

    const engine::Size frame = view.frameSize();
    engine::log("frame %.0f x %.0f pixels, design width %.0f", frame.width, frame.height,
                DESIGN_RESOLUTION_SIZE.width);
    // Everything later (configuration, sheets, fonts, sounds) resolves in the density folder.
    const DensityClass& density = ScreenDensity::isHd(frame) ? kHdDensity : kSdDensity;
    director.setContentScaleFactor(density.contentScale);
    engine::FileUtils::shared().setSearchPaths({density.searchPath});
    engine::log("%s", density.message);
    view.setDesignResolutionSize(DESIGN_RESOLUTION_SIZE.width, DESIGN_RESOLUTION_SIZE.height,
                                 engine::ResolutionPolicy::FixedHeight);

    // A configuration the game would trip over later stops it here, with every reason logged,
    // rather than in the middle of a screen.
    const ConfigReport report = ConfigChecker::check(density);
    // Problems that are not errors are only logged, and the launch goes on.
    if (!report.problems().empty()) report.log();
    if (report.hasErrors()) {
        engine::log("The configuration has errors (listed above); the game does not start");
        // Returned before any scene has been given to the director.
        return false;
    }
    director.runWithScene(SplashScene::scene());
    return true;
}

// Saving comes first, so progress is written before the director and the music are paused.
void GameApplication::applicationDidEnterBackground() {
    // The only moment progress reaches permanent storage.
    QXSettingsController::shared()->save();
    engine::Director::shared().pause();
    engine::AudioEngine::shared().pauseBackgroundMusic();
}

// Progress is not reloaded: the settings object still holds it in memory.
void GameApplication::applicationWillEnterForeground() {
    engine::Director::shared().resume();
    engine::AudioEngine::shared().resumeBackgroundMusic();
}
