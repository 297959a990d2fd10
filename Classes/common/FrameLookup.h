#pragma once

#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrame.h"

// Sprite frames named by the configuration. The sheets are preloaded by the splash, so a
// name the frame cache does not know is a configuration error: it is reported with the file
// and key that named it, and the caller goes on without that frame.
class FrameLookup {
public:
    static constexpr int kMaxAnimationFrames = 32;

    // The frame named by a text value; null when the value is not a text or names no frame.
    static engine::SpriteFrame* frameNamed(const engine::PlistValue* name);
    // The frame named by element `index` of `names`.
    static engine::SpriteFrame* frameAt(const engine::PlistArray* names, std::size_t index);
    // Every known frame of a list of names, in order, at most `capacity`; answers the count.
    static int frameList(const engine::PlistArray* names, engine::SpriteFrame** frames,
                         int capacity);
};
