#pragma once

#include <map>

namespace brinefall {

// Touch ids for the fingers of a touch screen: a finger that lands takes the lowest id from 1
// that no finger on the screen has (0 is the mouse's) and keeps it until it lifts.
class FingerIds {
public:
    bool knows(long long finger) const { return ids.count(finger) > 0; }
    int idFor(long long finger);
    void lift(long long finger) { ids.erase(finger); }

private:
    std::map<long long, int> ids;
};

}  // namespace brinefall
