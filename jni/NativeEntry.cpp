#include "jni/NativeEntry.h"

#include "Classes/startup/GameApplication.h"
#include "engine/core/GameThread.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/view/View.h"
#include "jni/HostBridge.h"

void brinefallSetPaths(const std::string& assetRoot, const std::string& userDataDirectory) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(assetRoot);
    files.setUserDataDirectory(userDataDirectory);
}

void brinefallSurfaceCreated(int widthPixels, int heightPixels) {
    engine::log("Native init");
    // The host's rendering thread runs the game; host callbacks from other threads wait for it.
    engine::GameThread::shared().claim();
    engine::Director& director = engine::Director::shared();
    if (!director.getView()) {
        engine::View::shared().setFrameSize(
            engine::Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
        // Lives until the process ends.
        GameApplication* application = new GameApplication(HostBridge::javaVM());
        engine::log("BEfore shared app run");
        application->run();
        engine::log("After shared app run");
        return;
    }
    // The graphics context was lost and re-created; the game itself carries on as it was.
    director.renderer().reloadResources();
    engine::NotificationCenter::shared().postNotification("event_come_to_foreground");
    director.restoreDefaultGraphicsSettings();
}

void brinefallRenderFrame() {
    engine::Director& director = engine::Director::shared();
    director.mainLoop(static_cast<float>(director.animationInterval()));
}
