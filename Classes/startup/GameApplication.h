#pragma once

#include "Classes/services/QXGameCenter.h"
#include "engine/platform/Application.h"

// The game's application object: sets the director up for the screen it was given, opens
// the splash, and saves the progress when the game goes to the background.
class GameApplication : public engine::Application {
public:
    // `vm` is the host's virtual machine, or null without one.
    explicit GameApplication(JavaVM* vm);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
