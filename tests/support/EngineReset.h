#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/platform/Application.h"
#include "engine/platform/Teardown.h"

using engine::dropLoadedAssets;

// Leaves the process's engine as the next test expects to find it: no application object, no
// scenes, nothing loaded, no event sink and the silent sound backend. A test that started the
// game as a host does left its application behind; a repeated or shuffled run would start a
// second one.
inline void resetEngine() {
    engine::setEventSink(nullptr);
    engine::tearDownEngine();
    delete engine::Application::shared();
    engine::AudioEngine::shared().setBackend(nullptr);
}
