#pragma once

#include "engine/scene/Action.h"

namespace engine {

// Restarts a finite action each time it completes, carrying the time over, so a looped
// animation of n frames shows frame k from (m * n + k) * delay. Never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner; }

private:
    explicit RepeatForever(FiniteTimeAction* action);

    FiniteTimeAction* inner;
    double cycleTime = 0.0;
};

}  // namespace engine
