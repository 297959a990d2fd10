// Sprite-sheet property lists as the frame cache loads them, then every frame they name
// looked up: a frame the cache accepts lies inside its texture.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
void checkFrame(const engine::SpriteFrame& frame) {
    const engine::Rect& rect = frame.rectInPixels();
    const float wide = frame.isRotated() ? rect.size.height : rect.size.width;
    const float high = frame.isRotated() ? rect.size.width : rect.size.height;
    FUZZ_CHECK(rect.origin.x >= 0 && rect.origin.y >= 0 && wide > 0 && high > 0);
    FUZZ_CHECK(rect.origin.x + wide <= frame.texture()->pixelsWide());
    FUZZ_CHECK(rect.origin.y + high <= frame.texture()->pixelsHigh());
    engine::Tex2F corners[4];
    frame.cornerTexCoords(corners);
    (void)frame.trimmedRect();
}

// The names a sheet gives its frames: the keys of "frames" and their aliases.
std::vector<std::string> frameNames(const engine::PlistDictionary& sheet) {
    std::vector<std::string> names;
    const engine::PlistValue* frames = sheet.objectForKey("frames");
    if (!frames || !frames->asDictionary()) return names;
    for (const std::string& name : frames->asDictionary()->keys()) {
        names.push_back(name);
        const engine::PlistValue* entry = frames->asDictionary()->objectForKey(name);
        const engine::PlistValue* aliases =
            entry->asDictionary() ? entry->asDictionary()->objectForKey("aliases") : nullptr;
        if (!aliases || !aliases->asArray()) continue;
        for (std::size_t index = 0; index < aliases->asArray()->count(); ++index)
            names.push_back(aliases->asArray()->objectAtIndex(index)->text());
    }
    return names;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepare();
    // The seeds' textures; the texture cache decodes each once for the whole run.
    fuzz::linkIntoWorkFolder({BRINEFALL_ASSETS "/Images/sd/animation3.png",
                              BRINEFALL_FIXTURES "/resources/sheets/atlas.png",
                              BRINEFALL_FIXTURES "/game/assets/Images/sd/sheet.png"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeInput("sheet.plist", data, size);
    auto& cache = engine::SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(path);
    if (const engine::PlistDictionary* sheet =
            engine::PlistDictionary::createWithContentsOfFile(path)) {
        for (const std::string& name : frameNames(*sheet)) {
            if (cache.hasSpriteFrame(name)) checkFrame(*cache.spriteFrameByName(name));
        }
    }
    cache.removeSpriteFrames();
    fuzz::drainPool();
    return 0;
}
