#include <emscripten/emscripten.h>

#include <memory>

#include "hosts/web/WebRun.h"
#include "jni/NativeEntry.h"

// The page side, in web_host.js.
extern "C" void brinefall_storage_load();

namespace {

std::unique_ptr<brinefall::WebRun> run;

void frame() { run->frame(); }

}  // namespace

// Called once the saved store has been read from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void brinefall_web_start() {
    brinefallSetPaths("/assets", "/userdata");
    run = brinefall::WebRun::start("#canvas");
    if (!run) return;
    emscripten_set_main_loop(frame, 0, false);
}

int main() {
    brinefall_storage_load();
    return 0;
}
