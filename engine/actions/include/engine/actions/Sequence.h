#pragma once

#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Runs finite actions one after the other; time left over when one ends goes to the next,
// so a frame may finish several (zero-length call-functions run in that frame).
class Sequence : public FiniteTimeAction {
public:
    // Null entries are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double time) override;

private:
    Sequence(std::vector<FiniteTimeAction*> actions, double duration);

    std::vector<FiniteTimeAction*> actions;
    std::size_t current = 0;
    double currentStart = 0.0;  // sequence time at which `current` began
    bool currentStarted = false;
};

}  // namespace engine
