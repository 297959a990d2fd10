#include "hosts/desktop/RunSession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "hosts/desktop/HostInput.h"

#if BRINEFALL_HAS_GAME
#include "jni/HostBridge.h"
#endif

namespace brinefall {

namespace {

std::string playerDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/brinefall";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/brinefall";
}

// A fresh folder, so that a headless run neither reads nor changes the player's settings.
std::string makeThrowAwayFolder(std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brinefall-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary user-data folder in " +
                std::filesystem::temp_directory_path().string();
        return "";
    }
    return pattern;
}

}  // namespace

std::unique_ptr<RunSession> RunSession::open(const RunnerOptions& options, std::string& error) {
    std::error_code ignored;
    // The demo brings its own assets.
    if (!options.demo && !std::filesystem::is_directory(options.assetsDir, ignored)) {
        error = "--assets " + options.assetsDir + ": no such folder";
        return nullptr;
    }
    std::unique_ptr<RunSession> session(new RunSession(options));
    std::string userData = options.userDataDir;
    if (userData.empty() && options.headless) {
        userData = session->throwAwayUserData = makeThrowAwayFolder(error);
        if (userData.empty()) return nullptr;
    }
    if (!options.eventsPath.empty()) {
        session->eventLog = EventLog::open(options.eventsPath, error);
        if (!session->eventLog) return nullptr;
        session->eventLog->install();
    }
    if (userData.empty()) userData = playerDataFolder();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setAssetRoot(options.assetsDir);
    files.setUserDataDirectory(userData);
    if (!session->startHostServices(userData, error)) return nullptr;
    return session;
}

// The JVM is handed to the game as the library's load hook would hand it on the phone.
bool RunSession::startHostServices(const std::string& userData, std::string& error) {
#if BRINEFALL_HAS_GAME
    if (options.demo || options.noJvm) return true;
    hostJvm = HostJvm::start(options.hostJar.empty() ? BRINEFALL_HOST_JAR : options.hostJar, error);
    if (!hostJvm || !hostJvm->startServices(userData, error)) return false;
    HostBridge::setJavaVM(hostJvm->vm());
#else
    (void)userData;
    (void)error;
#endif
    return true;
}

RunSession::~RunSession() {
    if (throwAwayUserData.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(throwAwayUserData, ignored);
}

void RunSession::setFrame(long frame) {
    if (eventLog) eventLog->setFrame(frame);
}

bool RunSession::step(const std::vector<HostEvent>& events, float dt) {
    if (!deliverHostEvents(events)) return false;
    if (hostJvm) hostJvm->deliverCallbacks();
    engine::Director::shared().mainLoop(dt);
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
