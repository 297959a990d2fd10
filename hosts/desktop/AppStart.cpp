#include "hosts/desktop/AppStart.h"

#include "engine/core/Geometry.h"
#include "engine/platform/View.h"
#include "jni/NativeEntry.h"
#include "samples/demo/DemoApplication.h"

namespace brinefall {

namespace {

void startDemo(int width, int height) {
    engine::View::shared().setFrameSize(
        engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // Lives as long as the process, like the game's application object.
    static engine::demo::DemoApplication application;
    application.run();
}

}  // namespace

void startApplication(bool demo, int width, int height) {
    if (demo) {
        startDemo(width, height);
    } else {
        brinefallSurfaceCreated(width, height);
    }
}

}  // namespace brinefall
