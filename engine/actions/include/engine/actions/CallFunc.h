#pragma once

#include <functional>

#include "engine/scene/Action.h"

namespace engine {

// Calls a function once, when reached (zero duration).
class CallFunc : public FiniteTimeAction {
public:
    static CallFunc* create(std::function<void()> function);

    void startWithTarget(Node* target) override;
    void update(double time) override;

private:
    explicit CallFunc(std::function<void()> function);

    std::function<void()> function;
    bool called = false;
};

}  // namespace engine
