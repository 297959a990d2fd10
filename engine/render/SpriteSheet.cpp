#include "SpriteSheet.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct FrameKeys {
    const char* rect;
    const char* rotated;
    const char* offset;
    const char* originalSize;
};

constexpr FrameKeys kFormat2Keys{"frame", "rotated", "offset", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "textureRotated", "spriteOffset",
                                 "spriteSourceSize"};

bool fitsTexture(const Rect& stored, const Texture2D& texture) {
    return stored.minX() >= 0 && stored.minY() >= 0 && stored.size.width > 0 &&
           stored.size.height > 0 && stored.maxX() <= texture.pixelsWide() &&
           stored.maxY() <= texture.pixelsHigh();
}

SpriteFrame* readFrame(const PlistDictionary& entry, const FrameKeys& keys, Texture2D* texture) {
    const Rect rect = entry.rectForKey(keys.rect);
    const bool rotated = entry.hasKey(keys.rotated) && entry.flagForKey(keys.rotated);
    const Rect stored = rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
    if (!fitsTexture(stored, *texture)) {
        log("%s: %s.%s: region outside the %d x %d texture", entry.file().c_str(),
            entry.keyPath().c_str(), keys.rect, texture->pixelsWide(), texture->pixelsHigh());
        return nullptr;
    }
    return SpriteFrame::create(texture, rect, rotated, entry.pointForKey(keys.offset),
                               entry.sizeForKey(keys.originalSize));
}

void addAliases(const PlistDictionary& entry, SpriteFrame* frame,
                const std::function<void(const std::string&, SpriteFrame*)>& add) {
    if (!entry.hasKey("aliases")) return;
    const PlistArray* aliases = entry.arrayForKey("aliases");
    if (!aliases) return;
    for (std::size_t index = 0; index < aliases->count(); ++index) {
        const std::string alias = aliases->textAtIndex(index);
        if (!alias.empty()) add(alias, frame);
    }
}
}  // namespace

void readSpriteSheetFrames(const PlistDictionary& sheet, int format, Texture2D* texture,
                           const std::function<void(const std::string&, SpriteFrame*)>& add) {
    const PlistDictionary* frames = sheet.dictionaryForKey("frames");
    if (!frames) return;
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
    for (const std::string& name : frames->keys()) {
        const PlistDictionary* entry = frames->dictionaryForKey(name);
        SpriteFrame* frame = entry ? readFrame(*entry, keys, texture) : nullptr;
        if (!frame) continue;
        add(name, frame);
        if (format == 3) addAliases(*entry, frame, add);
    }
}

}  // namespace engine
