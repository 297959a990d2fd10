#include "hosts/web/WebGamepads.h"

#include <emscripten/html5.h>

#include <utility>

namespace brinefall {

namespace {

// As on the desktop: half the travel presses, under a third lets go, so a resting stick does
// not chatter.
constexpr double kPressAt = 0.5;
constexpr double kReleaseAt = 0.3;

// Buttons of the standard mapping by their desktop names.
const std::pair<int, const char*> kButtons[] = {
    {0, "pad_a"},       {1, "pad_b"},       {9, "pad_start"},    {12, "pad_dpup"},
    {13, "pad_dpdown"}, {14, "pad_dpleft"}, {15, "pad_dpright"},
};
constexpr int kRightTrigger = 7;

HostEvent keyEvent(bool down, const std::string& name) {
    HostEvent key = HostEvent::plain(down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp);
    key.key = name;
    return key;
}

}  // namespace

void WebGamepads::poll(std::vector<HostEvent>& out) {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (long pad = 0; pad < count; ++pad) {
        EmscriptenGamepadEvent state;
        if (emscripten_get_gamepad_status(static_cast<int>(pad), &state) !=
                EMSCRIPTEN_RESULT_SUCCESS ||
            !state.connected) {
            releaseAll(pad, out);
            continue;
        }
        for (const auto& [button, name] : kButtons)
            if (button < state.numButtons) press(pad, name, state.digitalButton[button], out);
        if (kRightTrigger < state.numButtons)
            pressByTravel(pad, "pad_righttrigger", state.analogButton[kRightTrigger], out);
        if (state.numAxes >= 2) {
            pressByTravel(pad, "stick_left", -state.axis[0], out);
            pressByTravel(pad, "stick_right", state.axis[0], out);
            pressByTravel(pad, "stick_up", -state.axis[1], out);
            pressByTravel(pad, "stick_down", state.axis[1], out);
        }
    }
    for (auto it = held.begin(); it != held.end();) {
        const long pad = (it++)->first;
        if (pad >= count) releaseAll(pad, out);
    }
}

void WebGamepads::press(long pad, const std::string& name, bool down, std::vector<HostEvent>& out) {
    std::set<std::string>& keys = held[pad];
    if (down == (keys.count(name) > 0)) return;
    if (down) {
        keys.insert(name);
    } else {
        keys.erase(name);
    }
    out.push_back(keyEvent(down, name));
}

void WebGamepads::pressByTravel(long pad, const std::string& name, double travel,
                                std::vector<HostEvent>& out) {
    const bool isHeld = held[pad].count(name) > 0;
    if (!isHeld && travel > kPressAt) press(pad, name, true, out);
    if (isHeld && travel < kReleaseAt) press(pad, name, false, out);
}

void WebGamepads::releaseAll(long pad, std::vector<HostEvent>& out) {
    auto found = held.find(pad);
    if (found == held.end()) return;
    const std::set<std::string> keys = found->second;
    for (const std::string& name : keys) press(pad, name, false, out);
    held.erase(pad);
}

}  // namespace brinefall
