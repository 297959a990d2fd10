/*
 * Runs a stored function from update, at most once per start.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* call = new CallFunc(std::move(function));
    call->autorelease();
    return call;
}

CallFunc::CallFunc(std::function<void()> callee)
    : FiniteTimeAction(0.0), function(std::move(callee)) {}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    called = false;
}

void CallFunc::update(double) {
    if (called) return;
    // Set before the call, so an update made from inside the function cannot run it again.
    called = true;
    if (function) function();
}

}  // namespace engine
