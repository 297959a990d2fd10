/*
 * Holds a list of frames, taking one reference per added frame and giving it back on destruction.
 */
#include "engine/actions/Animation.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame) {
    auto* animation = new Animation();
    animation->delay = delayPerFrame;
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->autorelease();
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    // A frame added twice is retained twice and shown for two delays.
    frames.push_back(frame);
}

}  // namespace engine
