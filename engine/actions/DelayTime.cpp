/*
 * Builds an autoreleased action that only takes up its duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* delay = new DelayTime(seconds);
    delay->autorelease();
    return delay;
}

}  // namespace engine
