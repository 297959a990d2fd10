/*
 * Keeps a touch's start, previous and current points; moveTo must save current into previous
 * before overwriting it.
 */
#include "engine/scene/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new Touch();
    touch->identity = id;
    touch->current = touch->previous = touch->start = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    previous = current;
    current = location;
}

}  // namespace engine
