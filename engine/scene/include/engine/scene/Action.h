#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target,
// steps it with each frame's dt while the target runs, and removes it once done.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Called when the action is removed, done or not.
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return targetNode; }

protected:
    Action() = default;

private:
    Node* targetNode = nullptr;  // not retained: the target owns its actions through the manager
};

// An action with a duration. Time is kept in double precision from the sum of the frames'
// dt, so equal dt and per-frame delays add up without drift.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return totalTime; }
    double getElapsed() const { return elapsedTime; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsedTime >= totalTime; }

    // Shows the state at `time` seconds after the start, 0 <= time <= duration.
    virtual void update(double time) = 0;

protected:
    explicit FiniteTimeAction(double seconds) : totalTime(seconds) {}

private:
    double totalTime;
    double elapsedTime = 0.0;
};

}  // namespace engine
