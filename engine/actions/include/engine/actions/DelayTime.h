#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Does nothing for a while; a pause inside a Sequence.
class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
    void update(double) override {}

private:
    explicit DelayTime(float seconds) : FiniteTimeAction(seconds) {}
};

}  // namespace engine
