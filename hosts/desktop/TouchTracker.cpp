/*
 * Checks each touch event against the set of ids now down, and updates that set only once the
 * event has passed.
 */
#include "hosts/desktop/TouchTracker.h"

namespace brinefall {

std::string TouchTracker::accept(const HostEvent& event) {
    using Kind = HostEvent::Kind;
    if (event.kind != Kind::TouchDown && event.kind != Kind::TouchMove &&
        event.kind != Kind::TouchUp)
        return "";
    const std::string touch = "touch " + std::to_string(event.touchId);
    const bool isDown = down.count(event.touchId) > 0;
    // Both refusals return before the set changes, so a refused event leaves no trace.
    if (event.kind == Kind::TouchDown && isDown) return touch + " is already down";
    if (event.kind != Kind::TouchDown && !isDown) return touch + " is not down";
    if (event.kind == Kind::TouchDown) down.insert(event.touchId);
    if (event.kind == Kind::TouchUp) down.erase(event.touchId);
    return "";
}

}  // namespace brinefall
