#pragma once

#include <vector>

#include "hosts/common/ControllerKeys.h"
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
    ControllerKeys keys;
};

}  // namespace brinefall
