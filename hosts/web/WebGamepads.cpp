/*
 * Samples the browser's gamepads once per call and passes buttons, trigger and left stick to
 * `keys`, along with the list that receives the events.
 */
#include "hosts/web/WebGamepads.h"

#include <emscripten/html5.h>

#include <utility>

namespace brinefall {

namespace {

// Buttons of the standard mapping by their desktop names.
const std::pair<int, const char*> kButtons[] = {
    {0, "pad_a"},       {1, "pad_b"},       {9, "pad_start"},    {12, "pad_dpup"},
    {13, "pad_dpdown"}, {14, "pad_dpleft"}, {15, "pad_dpright"},
};
constexpr int kRightTrigger = 7;

}  // namespace

void WebGamepads::poll(std::vector<HostEvent>& out) {
    // The count and states below are read from this snapshot, so sampling has to come first.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (long pad = 0; pad < count; ++pad) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(static_cast<int>(pad), &state) !=
                EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected) {
            // A slot can stay in the list after its pad is unplugged, so held keys are released
            // here.
            keys.releaseAll(pad, out);
            continue;
        }
        for (const auto& [button, name] : kButtons)
            if (button < state.numButtons) keys.press(pad, name, state.digitalButton[button], out);
        if (kRightTrigger < state.numButtons)
            keys.pressByTravel(pad, "pad_righttrigger", state.analogButton[kRightTrigger], out);
        if (state.numAxes >= 2) {
            // One axis feeds two opposite keys: -0.8 on axis 0 gives "stick_left" 0.8 and
            // "stick_right" -0.8. Up is negative on axis 1.
            keys.pressByTravel(pad, "stick_left", -state.axis[0], out);
            keys.pressByTravel(pad, "stick_right", state.axis[0], out);
            keys.pressByTravel(pad, "stick_up", -state.axis[1], out);
            keys.pressByTravel(pad, "stick_down", state.axis[1], out);
        }
    }
    // Covers pads whose slots the loop above no longer reaches because the list became shorter.
    for (long pad : keys.padsHolding())
        if (pad >= count) keys.releaseAll(pad, out);
}

}  // namespace brinefall
