#pragma once

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace brinefall {

// The game thread's processor time of every frame (host events, host callbacks and the
// engine's step; not the bot's choosing), one line of microseconds a frame, written at the
// end so that measuring adds no file traffic to the frames it measures.
class FrameCpuLog {
public:
    // Null, with `error` naming the file, when it cannot be written.
    static std::unique_ptr<FrameCpuLog> open(const std::string& path, std::string& error);
    ~FrameCpuLog();
    FrameCpuLog(const FrameCpuLog&) = delete;
    FrameCpuLog& operator=(const FrameCpuLog&) = delete;

    void frameBegins();
    void frameEnds();

private:
    explicit FrameCpuLog(std::FILE* opened) : file(opened) {}

    std::FILE* file;
    timespec begun{};
    std::vector<long> microseconds;
};

}  // namespace brinefall
