#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Events.h"

// `head` followed by " key=value" for each field from `first` on.
inline std::string withFields(std::string head, const std::vector<engine::EventField>& fields,
                              std::size_t first = 0) {
    for (std::size_t i = first; i < fields.size(); ++i) {
        head += " " + fields[i].key + "=" + fields[i].value;
    }
    return head;
}

// An engine event as one line: "name key=value ...".
inline std::string eventLine(const std::string& event,
                             const std::vector<engine::EventField>& fields) {
    return withFields(event, fields);
}

// A "host_call" event as the bridge was asked: "method key=value ...".
inline std::string hostCallLine(const std::vector<engine::EventField>& fields) {
    return fields.empty() ? std::string() : withFields(fields.front().value, fields, 1);
}
