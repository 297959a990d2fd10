#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames shown one after the other, each for the same delay. The frames are retained.
class Animation : public Ref {
public:
    // Null frames (names the cache did not know, already logged there) are skipped.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame);
    ~Animation() override;

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames; }
    float getDelayPerFrame() const { return delay; }
    double getDuration() const { return static_cast<double>(delay) * frames.size(); }

private:
    Animation() = default;

    std::vector<SpriteFrame*> frames;
    float delay = 0.0f;
};

}  // namespace engine
