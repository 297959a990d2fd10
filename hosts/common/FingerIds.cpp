/*
 * Gives each finger a small touch id, reusing ids that lifted fingers have freed.
 */
#include "hosts/common/FingerIds.h"

#include <algorithm>

namespace brinefall {

int FingerIds::idFor(long long finger) {
    auto found = ids.find(finger);
    if (found != ids.end()) return found->second;
    // With ids 1 and 3 taken, the search stops at 2.
    int id = 1;
    while (
        std::any_of(ids.begin(), ids.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    ids[finger] = id;
    return id;
}

}  // namespace brinefall
