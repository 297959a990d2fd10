#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger. The same object stands for the finger from its begin event to its end or
// cancel event, so a layer may remember it by pointer (or by id()) to recognise it later.
// Locations are points of the visible area, origin bottom-left.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int id() const { return identity; }
    const Vec2& location() const { return current; }
    // Where the finger was at the event before this one (its start, for a begin event).
    const Vec2& previousLocation() const { return previous; }
    const Vec2& startLocation() const { return start; }

    void moveTo(const Vec2& location);

private:
    Touch() = default;

    int identity = 0;
    Vec2 current;
    Vec2 previous;
    Vec2 start;
};

// The touches of one event, in the order the host listed them.
using TouchSet = std::vector<Touch*>;

}  // namespace engine
