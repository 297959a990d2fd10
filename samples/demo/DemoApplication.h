#pragma once

#include "engine/platform/Application.h"

namespace engine::demo {

// Runs the demo scene as an application would run a game: the view at 480 x 320 points
// (fixed height), the demo's own assets, pausing in the background.
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace engine::demo
