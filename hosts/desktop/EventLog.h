#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"

namespace brinefall {

// The run's event log: every engine event (log lines among them), one JSON object a line, stamped
// with the frame it happened in. The run session feeds it from the engine's event sink.
class EventLog {
public:
    // Null, with `error` naming the file, when it cannot be created.
    static std::unique_ptr<EventLog> open(const std::string& path, std::string& error);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void write(const std::string& event, const std::vector<engine::EventField>& fields);
    void setFrame(long current) { frame = current; }

private:
    explicit EventLog(std::FILE* opened) : file(opened) {}

    std::FILE* file;
    long frame = 0;
};

}  // namespace brinefall
