#pragma once

#include <set>
#include <string>

#include "hosts/common/HostEvent.h"

namespace brinefall {

// Touch ids of scripts and of the window's fingers and mouse; the play bot's fingers take the
// ids just above them, so a script played beside the bot never presses or lifts its fingers.
constexpr int kMaxScriptTouchId = 1000000;
constexpr int kFirstBotTouchId = kMaxScriptTouchId + 1;
constexpr int kBotTouchIdCount = 3;
// Every id a recording may hold.
constexpr int kMaxRecordedTouchId = kFirstBotTouchId + kBotTouchIdCount - 1;

// Which touches are down: every touch goes down before it moves or lifts, and never goes down
// twice. Scripts, replays and the runner's own input are all checked by one, so whatever the
// runner records reads back.
class TouchTracker {
public:
    // Empty when `event` fits the touches so far, and then takes it into account; otherwise
    // why it does not ("touch 4 is not down"). Events that are not touches always fit.
    std::string accept(const HostEvent& event);

private:
    std::set<int> down;
};

}  // namespace brinefall
