#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

// Forgets every sheet, font and texture loaded so far, which keep the density they were
// loaded at.
inline void dropLoadedAssets() {
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::BMFont::purgeCache();
    engine::TextureCache::shared().removeAllTextures();
}

// Leaves the process's engine as the next test expects to find it: no scenes, nothing
// loaded, no event sink and the silent sound backend.
inline void resetEngine() {
    engine::setEventSink(nullptr);
    engine::Director::shared().reset();
    dropLoadedAssets();
    engine::AudioEngine::shared().setBackend(nullptr);
}
