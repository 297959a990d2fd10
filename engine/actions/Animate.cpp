/*
 * Picks the frame for the elapsed time and hands it to the sprite only when the index changes. The
 * animation stays retained for as long as the action lives.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate: no animation given");
        return nullptr;
    }
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

Animate::Animate(Animation* played) : FiniteTimeAction(played->getDuration()), animation(played) {
    animation->retain();
}

Animate::~Animate() { animation->release(); }

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!dynamic_cast<Sprite*>(target)) log("Animate: the target is not a sprite; nothing shown");
    // No frame has index -1, so the update below shows frame 0 on a restart too.
    shownIndex = -1;
    update(0.0);
}

void Animate::update(double time) {
    const std::vector<SpriteFrame*>& frames = animation->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (frames.empty() || !sprite) return;
    const double delay = animation->getDelayPerFrame();
    const auto last = static_cast<double>(frames.size() - 1);
    // With a delay of 0.25 and four frames, time 0.6 gives 2 and time 1.0 gives 4, held at 3; a
    // zero delay gives the last frame.
    const double index = delay > 0.0 ? std::min(std::floor(time / delay), last) : last;
    if (static_cast<int>(index) == shownIndex) return;
    shownIndex = static_cast<int>(index);
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(shownIndex)]);
}

}  // namespace engine
