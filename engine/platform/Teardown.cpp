/*
 * Resets the director before emptying the sprite frame, font and texture caches, so that scenes
 * end while those caches are still filled.
 */
#include "engine/platform/Teardown.h"

#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFont.h"

namespace engine {

void dropLoadedAssets() {
    SpriteFrameCache::shared().removeSpriteFrames();
    BMFont::purgeCache();
    TextureCache::shared().removeAllTextures();
}

void tearDownEngine() {
    Director::shared().reset();
    dropLoadedAssets();
}

}  // namespace engine
