#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Named frames from sprite-sheet property lists (formats 2 and 3: trimmed and rotated frames).
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // `plist` goes through the file lookup; its texture is the metadata's textureFileName,
    // next to the plist. Errors are logged naming the file and the key; a sheet whose texture
    // cannot be loaded adds no frames. A sheet already added is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    // Starts decoding the texture of the sheet `plist` on a thread of its own (see
    // TextureCache::prefetchImage), so that adding the sheet later waits for no decode.
    // Says nothing of a missing or broken sheet: adding it does.
    void prefetchSpriteFrames(const std::string& plist);
    // Null, and a log line naming the frame, when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrames();

private:
    void addFrame(const std::string& name, SpriteFrame* frame, const std::string& sheet);

    std::map<std::string, SpriteFrame*> frames;
    std::set<std::string> loadedSheets;
};

}  // namespace engine
