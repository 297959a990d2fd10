/*
 * Loops one retained action by counting time within the current cycle and restarting the action at
 * each cycle's end.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action given");
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : inner(action) { inner->retain(); }

RepeatForever::~RepeatForever() { inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner->startWithTarget(target);
    cycleTime = 0.0;
}

void RepeatForever::stop() {
    inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    cycleTime += dt;
    const double duration = inner->getDuration();
    // A zero-length action (a lone call-function) runs once per frame.
    const double cycle = duration > 0.0 ? duration : cycleTime;
    while (cycleTime >= cycle && getTarget()) {
        inner->update(duration);
        inner->stop();
        // The remainder carries over: with a duration of 1.0 and a cycleTime of 2.5, two rounds
        // finish and the third goes on at 0.5.
        cycleTime -= cycle;
        if (getTarget()) inner->startWithTarget(getTarget());
        // Without this return, the update below would run a call-function twice in one frame, and
        // a dt of 0 would loop endlessly.
        if (duration <= 0.0) return;
    }
    if (getTarget()) inner->update(cycleTime);
}

}  // namespace engine
