#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Observable engine events (scene changes, music and effect calls, settings flushes, log
// lines, host calls). A host may install one sink, e.g. to write an event log that tests read.
struct EventField {
    std::string key;
    std::string value;
    bool isNumber = false;  // written unquoted when the sink formats JSON
};

using EventSink =
    std::function<void(const std::string& event, const std::vector<EventField>& fields)>;

void setEventSink(EventSink sink);
bool hasEventSink();
void emitEvent(const std::string& event, const std::vector<EventField>& fields = {});

EventField textField(std::string key, std::string value);
EventField numberField(std::string key, double value);

}  // namespace engine
