#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/gles2/FramePixels.h"
#include "hosts/common/HostEvent.h"
#include "hosts/desktop/EventLog.h"
#include "hosts/desktop/FrameCpuLog.h"
#include "hosts/desktop/HostJvm.h"
#include "hosts/desktop/HostJvmStart.h"
#include "hosts/desktop/PracticeStart.h"
#include "hosts/desktop/ReplayRecorder.h"
#include "hosts/desktop/RunnerOptions.h"
#include "hosts/desktop/ServicesWithoutJvm.h"
#include "hosts/desktop/TouchTracker.h"
#include "hosts/desktop/UserDataSnapshot.h"

namespace brinefall {

// What a windowed and a headless run share: the file lookup's folders, the event log, the
// host services' JVM, the per-frame step, the recording, a practice start and the screenshots.
class RunSession {
public:
    // Null, with `error` naming the option at fault, when a folder, the log or the recording
    // is unusable. A replay's `savedFiles` seed a throw-away user-data folder.
    static std::unique_ptr<RunSession> open(const RunnerOptions& options,
                                            const std::vector<SavedFile>* savedFiles,
                                            std::string& error);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Input made each frame, e.g. by the play bot; it reaches the engine after the frame's
    // own events and is recorded with them.
    using InputSource = std::function<std::vector<HostEvent>(float dt)>;
    void setExtraInput(InputSource source) { extraInput = std::move(source); }
    // Runs at the start of every step, before the frame's input (the content watch).
    void setBeforeFrame(std::function<void()> hook) { beforeFrame = std::move(hook); }

    // Stamps what happens from now on with `frame` in the event log.
    void setFrame(long frame);
    // Records and delivers the frame's events and the host's callbacks, then steps the engine
    // by dt. False when a quit came (the frame is then not stepped).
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
    void takeHostJvm();
    bool prepareUserData(const std::vector<SavedFile>* savedFiles, std::string& userData,
                         std::string& error);
    bool startRecording(const std::string& userData, std::string& error);
    void watchEngineEvents();
    std::vector<HostEvent> checkedInput(const std::vector<HostEvent>& events, float dt);

    std::unique_ptr<EventLog> eventLog;
    std::unique_ptr<FrameCpuLog> frameCpu;
    std::unique_ptr<HostJvmStart> comingJvm;
    std::unique_ptr<HostJvm> hostJvm;
    std::unique_ptr<ServicesWithoutJvm> servicesWithoutJvm;
    std::unique_ptr<ReplayRecorder> recorder;
    // The frame's events, the bot's included, are checked as a script's lines are before
    // they are recorded or delivered.
    TouchTracker touches;
    InputSource extraInput;
    std::function<void()> beforeFrame;
    PracticeStart practice{options.start.practiceBoss};
    long currentFrame = 0;
    long framesGiven = 0;
    std::string userDataFolder;
    std::string throwAwayUserData;
    bool failure = false;
};

}  // namespace brinefall
