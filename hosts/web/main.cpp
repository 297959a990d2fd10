#include <emscripten/emscripten.h>

#include <memory>

#include "hosts/web/WebRun.h"
#include "jni/NativeEntry.h"

// The page side, in web_host.js.
extern "C" {
void brinefall_storage_load();
void brinefall_page_failed(const char* reason);
}

namespace {

std::unique_ptr<brinefall::WebRun> run;

void frame() { run->frame(); }

}  // namespace

// Called once the saved store has been read from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void brinefall_web_start() {
    brinefallSetPaths("/assets", "/userdata");
    run = brinefall::WebRun::start("#canvas");
    if (!run) {
        brinefall_page_failed("The game could not start (no WebGL, or its files have errors)");
        return;
    }
    emscripten_set_main_loop(frame, 0, false);
}

int main() {
    brinefall_storage_load();
    return 0;
}
