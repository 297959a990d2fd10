/*
 * Turns configured names into sprite frames from the shared frame cache. frameAt() and frameList()
 * both go through frameNamed(), so a wrong type or an unknown name is logged the same way
 * everywhere, while a null value gives null without a log line.
 */
#include "Classes/common/FrameLookup.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"

using engine::PlistValue;
using engine::SpriteFrame;

SpriteFrame* FrameLookup::frameNamed(const PlistValue* name) {
    if (!name) return nullptr;
    if (name->kind() != PlistValue::Kind::Text) {
        engine::log("%s: %s: expected a sprite frame name", name->file().c_str(),
                    name->keyPath().c_str());
        return nullptr;
    }
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    if (!cache.hasSpriteFrame(name->text())) {
        engine::log("%s: %s: no sprite frame named \"%s\" in the loaded sheets",
                    name->file().c_str(), name->keyPath().c_str(), name->text().c_str());
        return nullptr;
    }
    return cache.spriteFrameByName(name->text());
}

SpriteFrame* FrameLookup::frameAt(const engine::PlistArray* names, std::size_t index) {
    return names ? frameNamed(names->objectAtIndex(index)) : nullptr;
}

int FrameLookup::frameList(const engine::PlistArray* names, SpriteFrame** frames, int capacity) {
    if (!names) return 0;
    const std::size_t available = names->count();
    if (available > static_cast<std::size_t>(capacity)) {
        engine::log("%s: %s: %zu frames, only the first %d are used", names->file().c_str(),
                    names->keyPath().c_str(), available, capacity);
    }
    // Names without a frame leave no gap: for a known, an unknown and a known name, slots 0 and 1
    // are filled and 2 is returned. Slots past the returned count are not written.
    int count = 0;
    for (std::size_t i = 0; i < available && count < capacity; ++i) {
        if (SpriteFrame* frame = frameNamed(names->objectAtIndex(i))) frames[count++] = frame;
    }
    return count;
}
