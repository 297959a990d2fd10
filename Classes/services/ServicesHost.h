#pragma once

#include <vector>

namespace QX {

// One call of the bridge into the host: the host method's name, as the host class names it,
// and its arguments.
struct ServicesCall {
    const char* method = "";
    int score = 0;                                  // submitScore
    const std::vector<const char*>* ids = nullptr;  // the achievement calls
};

// A host of the game services that is not reached through JNI (the browser's). Installed in
// the bridge, it takes every call the bridge would make into the host class, and the host
// delivers its callbacks through GameCenter::deliverAchievementPopup and doneRateAction, on
// the game thread between frames.
class ServicesHost {
public:
    virtual ~ServicesHost() = default;
    // The host's answer for the methods that have one (gcIsAvailable,
    // callThroughToCheckAchievements); ignored for the others.
    virtual bool call(const ServicesCall& call) = 0;
};

}  // namespace QX
