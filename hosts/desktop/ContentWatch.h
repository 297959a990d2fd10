#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "hosts/desktop/AssetWatch.h"
#include "hosts/desktop/ContentReload.h"
#include "hosts/desktop/ReloadOverlay.h"

namespace brinefall {

// Live reload (`--watch`): between frames, changed asset files are checked with the
// configuration checker. With errors the game plays on with the content it has and an overlay
// lists them; without, the changes are loaded and the screen on top is rebuilt. Either way a
// log line and an event ("content_reloaded" or "content_rejected", with the files) say so.
class ContentWatch {
public:
    // `paceFrames`: a headless run keeps to the wall clock at `frameSeconds` a frame, so that
    // edits land while it plays. Null, with `error`, when the folder cannot be watched.
    static std::unique_ptr<ContentWatch> open(const std::string& assetsDir, WatchMode mode,
                                              bool paceFrames, double frameSeconds,
                                              std::string& error);

    // Called before every frame is stepped.
    void beforeFrame();

private:
    ContentWatch(std::unique_ptr<AssetWatch> files, WatchMode chosen, bool pace, double seconds);

    void apply(const std::vector<std::string>& files);
    void keepPace();

    std::unique_ptr<AssetWatch> watch;
    WatchMode mode;
    bool paceFrames;
    std::chrono::steady_clock::duration frameStep;
    std::chrono::steady_clock::time_point nextFrame;
    ReloadOverlay overlay;
};

}  // namespace brinefall
