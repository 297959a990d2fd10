#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects the engine's log lines while in scope.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // True when some line contains every one of `parts`.
    bool has(const std::vector<std::string>& parts) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                return line.find(part) != std::string::npos;
            });
        });
    }

    bool contains(const std::string& part) const { return has({part}); }

    std::vector<std::string> lines;
};
