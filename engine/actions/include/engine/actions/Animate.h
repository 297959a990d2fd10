#pragma once

#include "engine/actions/Animation.h"
#include "engine/scene/Action.h"

namespace engine {

// Plays an animation on a Sprite target: frame k is shown from k * delay after the start,
// i.e. frame index = floor(elapsed / delay). Frame 0 shows as soon as the action starts;
// played once, the sprite keeps the last frame. Wrap in RepeatForever to loop.
class Animate : public FiniteTimeAction {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(double time) override;
    Animation* getAnimation() const { return animation; }

private:
    explicit Animate(Animation* animation);

    Animation* animation;
    int shownIndex = -1;
};

}  // namespace engine
