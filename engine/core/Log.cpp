/*
 * Formats a line once and delivers it to the platform log, then as a "log" event, then to the
 * optional log sink. Silencing stops all three before any formatting. Sinks run inside log(), so
 * one that logs again re-enters it.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/core/Events.h"

namespace engine {

namespace {
LogSink& sinkSlot() {
    // Built on first use, so logging works even during static initialisation elsewhere.
    static LogSink sink;
    return sink;
}

bool& silencedSlot() {
    static bool silenced = false;
    return silenced;
}

std::string format(const char* pattern, va_list arguments) {
    va_list measuring;
    // The measuring pass uses up its argument list, so it gets a copy and the real pass keeps the
    // original.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measuring);
    va_end(measuring);
    // Covers both an empty result and a formatting error.
    if (length <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), pattern, arguments);
    return std::string(text.data(), static_cast<std::size_t>(length));
}

// A phone discards standard error; its own log is where the line can be read.
void writeToPlatformLog(const std::string& line) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "brinefall", "%s", line.c_str());
#else
    std::fprintf(stderr, "brinefall: %s\n", line.c_str());
#endif
}
}  // namespace

void setLogSink(LogSink sink) { sinkSlot() = std::move(sink); }

void setLogSilenced(bool silenced) { silencedSlot() = silenced; }

void log(const char* pattern, ...) {
    if (silencedSlot()) return;
    va_list arguments;
    va_start(arguments, pattern);
    const std::string line = format(pattern, arguments);
    va_end(arguments);

    writeToPlatformLog(line);
    emitEvent("log", {textField("text", line)});
    if (sinkSlot()) sinkSlot()(line);
}

}  // namespace engine
