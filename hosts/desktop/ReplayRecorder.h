#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hosts/common/HostEvent.h"
#include "hosts/desktop/RunnerOptions.h"
#include "hosts/desktop/UserDataSnapshot.h"

namespace brinefall {

// Writes a replay file (see ReplayFile.h) as the run goes, flushed every frame that brought
// events, so that even a run that stops on an assertion leaves its input behind.
class ReplayRecorder {
public:
    struct Start {
        double seed = 0.0;
        int width = 0;
        int height = 0;
        StartChoice start;
        std::vector<SavedFile> savedFiles;
    };

    // Null, with `error` naming the file, when it cannot be created.
    static std::unique_ptr<ReplayRecorder> open(const std::string& path, const Start& start,
                                                std::string& error);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // What frame `frame` was given, before it is stepped.
    void record(long frame, float dt, const std::vector<HostEvent>& events);
    // Closes the file with its end line: `frames` frames were given.
    void finish(long frames);

private:
    explicit ReplayRecorder(std::FILE* opened) : file(opened) {}
    void writeLine(const std::string& line);

    std::FILE* file;
    unsigned long crc;
    float lastDt = 0.0f;
    bool finished = false;
};

}  // namespace brinefall
