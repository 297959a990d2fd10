#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style diagnostic line to the engine log: the platform's log on Android, standard
// error elsewhere, and any sink.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A host may watch every log line (the desktop runner writes them to its event log).
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Programs that feed the readers many broken inputs in a row (fuzzers) silence the log:
// while silenced, no line goes anywhere.
void setLogSilenced(bool silenced);

}  // namespace engine
