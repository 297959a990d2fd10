#include "hosts/desktop/EventLog.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Events.h"
#include "hosts/common/JsonText.h"

namespace brinefall {

std::unique_ptr<EventLog> EventLog::open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write the event log: " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventLog>(new EventLog(file));
}

EventLog::~EventLog() { std::fclose(file); }

void EventLog::write(const std::string& event, const std::vector<engine::EventField>& fields) {
    std::string line = eventLine(frame, event, fields) + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    // Flushed line by line: a run that stops on an assertion keeps its log.
    std::fflush(file);
}

}  // namespace brinefall
