#pragma once

#include <map>
#include <string>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Named frames from sprite-sheet property lists (formats 2 and 3: trimmed and rotated frames).
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // `plist` goes through the file lookup; its texture is the metadata's textureFileName,
    // next to the plist. Errors are logged naming the file and the key.
    void addSpriteFramesWithFile(const std::string& plist);
    // Null, and a log line naming the frame, when unknown.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;
    void removeSpriteFrames();

private:
    std::map<std::string, SpriteFrame*> frames;
};

}  // namespace engine
