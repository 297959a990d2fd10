/*
 * Turns controller buttons and axes into key-down and key-up events, appended to the caller's
 * list. Every change goes through press, which updates the pad's set of held keys and emits an
 * event only when the state flips. The axis and release paths merely decide when to call it.
 */
#include "hosts/common/ControllerKeys.h"

namespace brinefall {

namespace {

constexpr double kPressAt = 0.5;
constexpr double kReleaseAt = 0.3;

}  // namespace

void ControllerKeys::press(long pad, const std::string& name, bool down,
                           std::vector<HostEvent>& out) {
    // Indexing creates an empty set for a new pad, and releases leave empty sets behind, so an
    // entry in the map does not mean that a key is held.
    std::set<std::string>& keys = held[pad];
    if (down == (keys.count(name) > 0)) return;
    if (down) {
        keys.insert(name);
    } else {
        keys.erase(name);
    }
    HostEvent key = HostEvent::plain(down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp);
    key.key = name;
    out.push_back(key);
}

void ControllerKeys::pressByTravel(long pad, const std::string& name, double travel,
                                   std::vector<HostEvent>& out) {
    // Between the marks nothing changes: a travel of 0.4 keeps a held key down and a free key up.
    const bool isHeld = held[pad].count(name) > 0;
    if (!isHeld && travel > kPressAt) press(pad, name, true, out);
    if (isHeld && travel < kReleaseAt) press(pad, name, false, out);
}

void ControllerKeys::releaseAll(long pad, std::vector<HostEvent>& out) {
    auto found = held.find(pad);
    if (found == held.end()) return;
    // A copy, because press erases from the pad's own set while this loop runs.
    const std::set<std::string> keys = found->second;
    for (const std::string& name : keys) press(pad, name, false, out);
    held.erase(pad);
}

std::vector<long> ControllerKeys::padsHolding() const {
    std::vector<long> pads;
    for (const auto& [pad, keys] : held)
        if (!keys.empty()) pads.push_back(pad);
    return pads;
}

}  // namespace brinefall
