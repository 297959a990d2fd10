#pragma once

#include <functional>

namespace engine {

// Seconds as a double, the game's notion of "now" (it seeds its random generator from it).
// Real runs read the wall clock; a headless run switches to simulated time so that the same
// script gives the same game.
class Clock {
public:
    using Source = std::function<double()>;

    // Wall clock: seconds since the epoch. Simulated: the start value plus every advance().
    static double now();

    // Replaces the time source; an empty function restores the wall clock.
    static void setSource(Source source);
    // From now on now() answers `startSeconds`, moved only by advance().
    static void useSimulatedTime(double startSeconds);
    static bool isSimulated();
    // Moves simulated time on (the director does it by each frame's dt); no effect otherwise.
    static void advance(double seconds);
};

}  // namespace engine
