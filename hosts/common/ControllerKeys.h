#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/HostEvent.h"

namespace brinefall {

// What each game controller holds, as host keys ("pad_a", "stick_left", ...): a key goes down
// once until it is let go, and a controller that goes away lets go of everything it held.
// Pads are told apart by the host's own number for them.
class ControllerKeys {
public:
    // A press of a held key or a release of a free one makes no event.
    void press(long pad, const std::string& name, bool down, std::vector<HostEvent>& out);
    // An axis or trigger by its travel, 0 at rest to 1 at the end: past half way it presses,
    // under the lower mark it lets go, so that a stick resting near the mark does not chatter.
    void pressByTravel(long pad, const std::string& name, double travel,
                       std::vector<HostEvent>& out);
    void releaseAll(long pad, std::vector<HostEvent>& out);
    // The pads that hold a key now.
    std::vector<long> padsHolding() const;

private:
    std::map<long, std::set<std::string>> held;
};

}  // namespace brinefall
