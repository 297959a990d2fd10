/*
 * Starts either the demo application or the game on a surface of the given size, and finds out
 * afterwards whether the game came up.
 */
#include "hosts/desktop/AppStart.h"

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"
#include "engine/view/View.h"
#include "jni/NativeEntry.h"
#include "samples/demo/DemoApplication.h"

namespace brinefall {

namespace {

void startDemo(int width, int height) {
    // The view gets its size before the application runs, so the scene can be laid out against it.
    engine::View::shared().setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // Lives as long as the process, like the game's application object.
    static engine::demo::DemoApplication application;
    application.run();
}

}  // namespace

bool startApplication(bool demo, int width, int height) {
    if (demo) {
        startDemo(width, height);
        return true;
    }
    brinefallSurfaceCreated(width, height);
    // A running scene is the sign that the start succeeded.
    if (engine::Director::shared().getRunningScene()) return true;
    engine::log("The game did not start: its configuration has errors (listed above)");
    return false;
}

}  // namespace brinefall
