#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gles2/FramePixels.h"
#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/HostEvent.h"
#include "hosts/desktop/HostJvm.h"
#include "hosts/desktop/RunnerOptions.h"

namespace brinefall {

// What a windowed and a headless run share: the file lookup's folders, the event log, the
// host services' JVM, the per-frame step and the screenshots.
class RunSession {
public:
    // Null, with `error` naming the option at fault, when a folder or the log is unusable.
    static std::unique_ptr<RunSession> open(const RunnerOptions& options, std::string& error);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Stamps what happens from now on with `frame` in the event log.
    void setFrame(long frame);
    // Delivers the frame's events and the host's callbacks, then steps the engine by dt. False when
    // a quit came (the frame is then not stepped).
    bool step(const std::vector<HostEvent>& events, float dt);

    bool wantsScreenshot(long frame) const;
    // Writes the screenshots asked for at `frame`.
    void capture(long frame, const engine::FramePixels& pixels);
    // A screenshot could not be written.
    bool hadFailure() const { return failure; }

private:
    explicit RunSession(const RunnerOptions& chosen) : options(chosen) {}

    const RunnerOptions& options;
    bool startHostServices(const std::string& userData, std::string& error);

    std::unique_ptr<EventLog> eventLog;
    std::unique_ptr<HostJvm> hostJvm;
    std::string throwAwayUserData;
    bool failure = false;
};

}  // namespace brinefall
