#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/HostEvent.h"

namespace brinefall {

// The browser's game controllers (Gamepad API, standard mapping) as the desktop's controller
// keys: "pad_a", "pad_b", "pad_start", the d-pad, "stick_*" for the left stick and
// "pad_righttrigger". Browsers report pads by polling, so the host samples them every frame;
// a pad that goes away lets go of what it held.
class WebGamepads {
public:
    void poll(std::vector<HostEvent>& out);

private:
    void press(long pad, const std::string& name, bool down, std::vector<HostEvent>& out);
    // Past `pressAt` of its travel an axis or trigger presses; under `releaseAt` it lets go.
    void pressByTravel(long pad, const std::string& name, double travel,
                       std::vector<HostEvent>& out);
    void releaseAll(long pad, std::vector<HostEvent>& out);

    std::map<long, std::set<std::string>> held;
};

}  // namespace brinefall
