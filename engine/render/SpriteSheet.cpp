/*
 * Walks the frames of a sprite-sheet property list, choosing the key names by format, and builds a
 * frame for each entry whose region lies inside the texture. An entry that fails is skipped and
 * the walk goes on, so one bad region does not cost the rest of the sheet. Results and refusals
 * leave through the caller's callbacks; nothing is kept here between calls.
 */
#include "engine/render/SpriteSheet.h"

namespace engine {

namespace {
// The two formats differ in the names of these four keys, so one reading routine serves both.
struct FrameKeys {
    const char* rect;
    const char* rotated;
    const char* offset;
    const char* originalSize;
};

constexpr FrameKeys kFormat2Keys{"frame", "rotated", "offset", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "textureRotated", "spriteOffset",
                                 "spriteSourceSize"};

// Touching the far edge is allowed, an empty region is not. In a texture 128 pixels wide, a region
// 32 wide fits at x = 96 and is refused at x = 97.
bool fitsTexture(const Rect& stored, const Texture2D& texture) {
    return stored.minX() >= 0 && stored.minY() >= 0 && stored.size.width > 0 &&
           stored.size.height > 0 && stored.maxX() <= texture.pixelsWide() &&
           stored.maxY() <= texture.pixelsHigh();
}

using Refuse = std::function<void(const std::string&, const std::string&)>;

// The region as written, for messages (without the reader's own log line when it is absent).
std::string writtenRegion(const PlistDictionary& entry, const char* key) {
    const PlistValue* region = entry.objectForKey(key);
    return region && region->kind() == PlistValue::Kind::Text ? region->text() : "(none)";
}

SpriteFrame* readFrame(const PlistDictionary& entry, const FrameKeys& keys, Texture2D* texture,
                       const Refuse& refuse) {
    const Rect rect = entry.rectForKey(keys.rect);
    const bool rotated = entry.hasKey(keys.rotated) && entry.flagForKey(keys.rotated);
    // The sheet gives the upright size, but the bounds check needs the area really covered: a
    // rotated 30 x 40 frame takes up 40 x 30. The unswapped rect goes to SpriteFrame::create,
    // since the frame swaps the sides itself when it works out texture coordinates.
    const Rect stored = rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
    if (!fitsTexture(stored, *texture)) {
        refuse(entry.keyPath() + "." + keys.rect,
               "region " + writtenRegion(entry, keys.rect) + " lies outside the " +
                   std::to_string(texture->pixelsWide()) + " x " +
                   std::to_string(texture->pixelsHigh()) + " texture");
        return nullptr;
    }
    return SpriteFrame::create(texture, rect, rotated, entry.pointForKey(keys.offset),
                               entry.sizeForKey(keys.originalSize));
}

// Hands the same frame object over once more for each alias, so all its names share one frame.
// Empty aliases are passed over.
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
                           const std::function<void(const std::string&, SpriteFrame*)>& add,
                           const Refuse& refuse) {
    const PlistDictionary* frames = sheet.dictionaryForKey("frames");
    if (!frames) return;
    // Any format other than 3 is read with the format 2 keys, so the caller has to turn away
    // unsupported formats first.
    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
    for (const std::string& name : frames->keys()) {
        const PlistDictionary* entry = frames->dictionaryForKey(name);
        SpriteFrame* frame = entry ? readFrame(*entry, keys, texture, refuse) : nullptr;
        if (!frame) continue;
        add(name, frame);
        if (format == 3) addAliases(*entry, frame, add);
    }
}

}  // namespace engine
