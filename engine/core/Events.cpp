/*
 * Passes named events with key-value fields to one replaceable sink, synchronously, and drops them
 * when none is set.
 */
#include "engine/core/Events.h"

#include <cstdio>

namespace engine {

namespace {
EventSink& sinkSlot() {
    static EventSink sink;
    return sink;
}
}  // namespace

void setEventSink(EventSink sink) { sinkSlot() = std::move(sink); }

bool hasEventSink() { return static_cast<bool>(sinkSlot()); }

void emitEvent(const std::string& event, const std::vector<EventField>& fields) {
    if (sinkSlot()) sinkSlot()(event, fields);
}

EventField textField(std::string key, std::string value) {
    // The last member tells text (false) from numbers (true), whose value is also carried as a
    // string.
    return {std::move(key), std::move(value), false};
}

EventField numberField(std::string key, double value) {
    char text[32];
    // Nine significant digits: 0.1 gives "0.1", while 1234567890 gives "1.23456789e+09".
    std::snprintf(text, sizeof text, "%.9g", value);
    return {std::move(key), text, true};
}

}  // namespace engine
