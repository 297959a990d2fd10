/*
 * Collects each frame's CPU time in memory and writes the whole list when the log is destroyed.
 * frameBegins stores a reading of the calling thread's CPU clock and frameEnds subtracts it from a
 * second reading, so the two must run on the same thread and in that order.
 */
#include "hosts/desktop/FrameCpuLog.h"

#include <cerrno>
#include <cstring>

namespace brinefall {

namespace {

// A long bot session: an hour of frames is kept without growing.
constexpr std::size_t kReservedFrames = 60 * 60 * 60;

timespec threadCpuNow() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now;
}

}  // namespace

std::unique_ptr<FrameCpuLog> FrameCpuLog::open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write the frame times: " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<FrameCpuLog> log(new FrameCpuLog(file));
    log->microseconds.reserve(kReservedFrames);
    return log;
}

FrameCpuLog::~FrameCpuLog() {
    for (long spent : microseconds) std::fprintf(file, "%ld\n", spent);
    std::fclose(file);
}

void FrameCpuLog::frameBegins() { begun = threadCpuNow(); }

void FrameCpuLog::frameEnds() {
    const timespec now = threadCpuNow();
    // The seconds are scaled before the nanosecond parts are added, so a negative nanosecond
    // difference comes out right: from 1.9 s to 2.1 s is 1000000000 - 800000000 = 200000000, kept
    // as 200000 microseconds.
    const long nanoseconds =
        (now.tv_sec - begun.tv_sec) * 1000000000L + (now.tv_nsec - begun.tv_nsec);
    microseconds.push_back(nanoseconds / 1000);
}

}  // namespace brinefall
