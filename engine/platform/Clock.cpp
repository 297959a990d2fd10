/*
 * Answers the current time in seconds from one of three places: simulated time if switched on,
 * else a source that was set, else the system clock. All calls share one static state.
 */
#include "engine/platform/Clock.h"

#include <chrono>

namespace engine {

namespace {
struct ClockState {
    Clock::Source source;
    bool simulated = false;
    double simulatedNow = 0.0;
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

double wallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::now() {
    const ClockState& clock = state();
    if (clock.simulated) return clock.simulatedNow;
    return clock.source ? clock.source() : wallClockSeconds();
}

void Clock::setSource(Source source) {
    // Setting a source also ends simulated time, which would otherwise hide it in now().
    state().simulated = false;
    state().source = std::move(source);
}

void Clock::useSimulatedTime(double startSeconds) {
    state().simulated = true;
    state().simulatedNow = startSeconds;
}

bool Clock::isSimulated() { return state().simulated; }

void Clock::advance(double seconds) {
    if (state().simulated) state().simulatedNow += seconds;
}

}  // namespace engine
