/*
 * Starts the demo: points the file lookup at its assets, sizes the view and hands the scene to the
 * director, which pauses and resumes with the application.
 */
#include "samples/demo/DemoApplication.h"

#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/view/View.h"
#include "samples/demo/DemoScene.h"

namespace engine::demo {

bool DemoApplication::applicationDidFinishLaunching() {
    // Set before the scene is built, because DemoLayer::init() loads its sheet by bare file name.
    FileUtils::shared().setAssetRoot(demoAssetDirectory());
    FileUtils::shared().setSearchPaths({});
    View::shared().setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::FixedHeight);
    Director& director = Director::shared();
    director.setView(&View::shared());
    director.setContentScaleFactor(1.0f);
    director.runWithScene(DemoLayer::scene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::shared().pause(); }

void DemoApplication::applicationWillEnterForeground() { Director::shared().resume(); }

}  // namespace engine::demo
