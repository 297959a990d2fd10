/*
 * Plays its actions in order with a cursor that update moves past the actions already over, so one
 * long frame can finish several. Times are counted from the sequence's start, and currentStart is
 * where the current action began.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    double duration = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        kept.push_back(action);
        duration += action->getDuration();
    }
    auto* sequence = new Sequence(std::move(kept), duration);
    sequence->autorelease();
    return sequence;
}

Sequence::Sequence(std::vector<FiniteTimeAction*> steps, double duration)
    : FiniteTimeAction(duration), actions(std::move(steps)) {}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current = 0;
    currentStart = 0.0;
    currentStarted = false;
}

void Sequence::stop() {
    if (current < actions.size() && currentStarted) actions[current]->stop();
    currentStarted = false;
    FiniteTimeAction::stop();
}

void Sequence::update(double time) {
    while (current < actions.size()) {
        FiniteTimeAction* action = actions[current];
        if (!currentStarted) {
            action->startWithTarget(getTarget());
            currentStarted = true;
        }
        const double duration = action->getDuration();
        // A zero-length action fails this test when its turn comes, so it completes and the next
        // one starts within the same update.
        if (time - currentStart < duration) {
            action->update(time - currentStart);
            return;
        }
        // The full duration is passed even when the frame overshoots, so the action reaches its
        // end state.
        action->update(duration);
        // A call-function may have stopped this sequence (and so its current action).
        if (!getTarget()) return;
        action->stop();
        // After a first action of 0.5, time 0.7 puts the second at 0.2.
        currentStart += duration;
        currentStarted = false;
        ++current;
    }
}

}  // namespace engine
