#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

namespace {
LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}

std::string format(const char* pattern, va_list arguments) {
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    if (length <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    return std::string(text.data(), static_cast<std::size_t>(length));
}
}  // namespace

void setLogSink(LogSink sink) { sinkSlot() = std::move(sink); }

void log(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    const std::string line = format(pattern, arguments);
    va_end(arguments);

    std::fprintf(stderr, "brinefall: %s\n", line.c_str());
    emitEvent("log", {textField("text", line)});
    if (sinkSlot()) sinkSlot()(line);
}

}  // namespace engine
