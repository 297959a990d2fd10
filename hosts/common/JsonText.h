#pragma once

#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace brinefall {

// `text` as a JSON string literal, quotes included. Bytes that are not UTF-8 become U+FFFD
// so that a log line with stray bytes still yields a valid line.
std::string jsonString(const std::string& text);

// One event-log line without the newline: {"frame":F,"event":"name",<fields in order>}.
// Number fields that are not finite JSON numbers are written as null.
std::string eventLine(long frame, const std::string& event,
                      const std::vector<engine::EventField>& fields);

}  // namespace brinefall
