#include "hosts/desktop/RunSession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "hosts/common/DesktopSettings.h"
#include "hosts/common/HostInput.h"
#include "hosts/common/SoundKeys.h"
#include "hosts/desktop/ServicesScreens.h"
#include "hosts/desktop/ThrowAwayFolder.h"
#include "hosts/overlays/HostOverlays.h"

#include "jni/HostBridge.h"

namespace brinefall {

namespace {

std::string playerDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/brinefall";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brinefall";
}

}  // namespace

std::unique_ptr<RunSession> RunSession::open(const RunnerOptions& options,
                                             const std::vector<SavedFile>* savedFiles,
                                             std::string& error) {
    std::error_code ignored;
    // The demo brings its own assets.
    if (!options.start.demo && !std::filesystem::is_directory(options.assetsDir, ignored)) {
        error = "--assets " + options.assetsDir + ": no such folder";
        return nullptr;
    }
    std::unique_ptr<RunSession> session(new RunSession(options));
    // A signal ends the run as a quit does, so the session cleans up after itself.
    catchStopSignals();
    std::string& userData = session->userDataFolder;
    if (!session->prepareUserData(savedFiles, userData, error)) return nullptr;
    if (!options.eventsPath.empty()) {
        session->eventLog = EventLog::open(options.eventsPath, error);
        if (!session->eventLog) return nullptr;
    }
    if (!options.frameCpuPath.empty()) {
        session->frameCpu = FrameCpuLog::open(options.frameCpuPath, error);
        if (!session->frameCpu) return nullptr;
    }
    session->watchEngineEvents();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(options.assetsDir);
    files.setUserDataDirectory(userData);
    DesktopSettings settings = DesktopSettings::load();
    if (options.focusPause) {
        settings.pauseOnFocusLoss = *options.focusPause;
        settings.save();
    }
    // Full, unmuted sound is the engine's own default; only a choice is said in the log.
    if (settings.muted || settings.musicVolume < 1.0f || settings.effectsVolume < 1.0f)
        applySound(settings);
    if (!session->startRecording(userData, error)) return nullptr;
    if (!session->startHostServices(userData, error)) return nullptr;
    return session;
}

// The engine has one event sink: the event log and the services without a JVM share it.
void RunSession::watchEngineEvents() {
    if (!eventLog && !options.noJvm) return;
    engine::setEventSink(
        [this](const std::string& event, const std::vector<engine::EventField>& fields) {
            if (servicesWithoutJvm) servicesWithoutJvm->observe(event, fields);
            if (eventLog) eventLog->write(event, fields);
        });
}

// A headless run and a replay get a fresh folder, a replay's filled with what it recorded.
bool RunSession::prepareUserData(const std::vector<SavedFile>* savedFiles, std::string& userData,
                                 std::string& error) {
    userData = options.userDataDir;
    if (userData.empty() && (options.headless || savedFiles)) {
        userData = throwAwayUserData = makeThrowAwayFolder(error);
        if (userData.empty()) return false;
    }
    if (userData.empty()) userData = playerDataFolder();
    return !savedFiles || UserDataSnapshot::write(*savedFiles, userData, error);
}

// Taken before the game reads anything, so the replay starts from the same saved data.
bool RunSession::startRecording(const std::string& userData, std::string& error) {
    if (options.recordPath.empty()) return true;
    ReplayRecorder::Start start{options.seed, options.width, options.height, options.start, {}};
    std::vector<std::string> skipped;
    start.savedFiles = UserDataSnapshot::read(userData, skipped);
    for (const std::string& path : skipped)
        engine::log("Recording: %s is left out (unreadable or too large)", path.c_str());
    recorder = ReplayRecorder::open(options.recordPath, start, error);
    return recorder != nullptr;
}

// The JVM starts beside the game's loading and is handed to the game before its first frame,
// as a phone's is there before the game calls on it.
bool RunSession::startHostServices(const std::string& userData, std::string& error) {
    if (options.start.demo) return true;
    if (options.noJvm) {
        servicesWithoutJvm = std::make_unique<ServicesWithoutJvm>();
        return true;
    }
    comingJvm = HostJvmStart::begin(options.hostJar, userData, error);
    if (!comingJvm) return false;
    HostBridge::setJavaVM(comingJvm->standIn());
    return true;
}

// Once up, the JVM's callbacks are delivered between frames; until then the host has had no
// call that could queue one.
void RunSession::takeHostJvm() { hostJvm = comingJvm->finish(); }

RunSession::~RunSession() {
    if (comingJvm && !hostJvm) takeHostJvm();
    if (hostJvm) hostJvm->finishServices();
    HostOverlays::shared().reset();
    engine::setEventSink(nullptr);
    if (recorder) recorder->finish(framesGiven);
    if (throwAwayUserData.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(throwAwayUserData, ignored);
}

void RunSession::setFrame(long current) {
    currentFrame = current;
    if (eventLog) eventLog->setFrame(current);
}

// A touch that does not fit the touches down so far is left out, with a line in the log: the
// engine never sees it and the recording, read back, is refused for nothing.
std::vector<HostEvent> RunSession::checkedInput(const std::vector<HostEvent>& events, float dt) {
    std::vector<HostEvent> all = events;
    if (extraInput) {
        std::vector<HostEvent> more = extraInput(dt);
        all.insert(all.end(), more.begin(), more.end());
    }
    std::vector<HostEvent> kept;
    for (const HostEvent& event : all) {
        const std::string problem = touches.accept(event);
        if (problem.empty()) {
            kept.push_back(event);
        } else {
            engine::log("Input at frame %ld left out: %s", currentFrame, problem.c_str());
        }
    }
    return kept;
}

bool RunSession::step(const std::vector<HostEvent>& events, float dt) {
    if (stopSignal() != 0) return false;
    if (beforeFrame) beforeFrame();
    if (comingJvm && !hostJvm && comingJvm->ready()) takeHostJvm();
    const std::vector<HostEvent> all = checkedInput(events, dt);
    if (recorder) recorder->record(currentFrame, dt, all);
    framesGiven = currentFrame + 1;
    if (frameCpu) frameCpu->frameBegins();
    if (!deliverHostEvents(all)) return false;
    if (hostJvm) hostJvm->deliverCallbacks();
    if (servicesWithoutJvm) servicesWithoutJvm->deliverCallbacks();
    engine::Director::shared().mainLoop(dt);
    if (frameCpu) frameCpu->frameEnds();
    if (hostJvm)
        for (const std::string& request : hostJvm->takeScreenRequests())
            showRequestedScreen(request, userDataFolder);
    HostOverlays::shared().afterFrame(dt);
    practice.afterFrame();
    return true;
}

bool RunSession::wantsScreenshot(long frame) const {
    for (const auto& shot : options.screenshots)
        if (shot.frame == frame) return true;
    return false;
}

void RunSession::capture(long frame, const engine::FramePixels& pixels) {
    for (const auto& shot : options.screenshots)
        if (shot.frame == frame && !engine::writePng(pixels, shot.path.c_str())) failure = true;
}

}  // namespace brinefall
