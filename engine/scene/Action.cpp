/*
 * Keeps an action's target and feeds a timed action its elapsed time, capped at the total so the
 * last update lands on the end.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { targetNode = target; }

void Action::stop() { targetNode = nullptr; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsedTime = 0.0;
}

void FiniteTimeAction::step(float dt) {
    elapsedTime += dt;
    update(std::min(elapsedTime, totalTime));
}

}  // namespace engine
