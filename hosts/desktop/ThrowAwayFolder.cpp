/*
 * Folder names carry the process id of their runner, and the sweep reads it back to tell left-over
 * folders from those in use. Making a folder sweeps the temporary folder first. Apart from that, a
 * signal handler notes the last stop signal, which the run has to poll through stopSignal().
 */
#include "hosts/desktop/ThrowAwayFolder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace brinefall {

namespace {

const std::string kPrefix = "brinefall-run-";

// A signal handler may interrupt any instruction, so it only stores to a type that is written in
// one piece.
volatile sig_atomic_t stopSignalled = 0;

void askToStop(int signal) { stopSignalled = signal; }

// The process id in "brinefall-run-PID-XXXXXX", or 0 when the name is not of that form.
pid_t runnerOf(const std::string& name) {
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
    const std::string rest = name.substr(kPrefix.size());
    const std::size_t dash = rest.find('-');
    // At most nine digits, so that the number fits a 32-bit pid_t.
    if (dash == 0 || dash == std::string::npos || dash > 9) return 0;
    for (std::size_t i = 0; i < dash; ++i)
        if (rest[i] < '0' || rest[i] > '9') return 0;
    return static_cast<pid_t>(std::strtol(rest.substr(0, dash).c_str(), nullptr, 10));
}

// Signal 0 delivers nothing and only checks the process. A refusal for lack of permission still
// means that it exists, so only ESRCH counts as gone.
bool stillRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// lstat looks at a symbolic link itself, so a link to a folder is not taken for one.
bool ownedByUs(const std::filesystem::path& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid();
}

}  // namespace

std::string makeThrowAwayFolder(std::string& error) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    removeStaleThrowAwayFolders(temporary.string());
    std::string pattern = (temporary / (kPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a temporary user-data folder in " + temporary.string();
        return "";
    }
    return pattern;
}

int removeStaleThrowAwayFolders(const std::string& temporary) {
    std::error_code failed;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, failed)) {
        const pid_t runner = runnerOf(entry.path().filename().string());
        // The test for 0 comes first because kill() with process id 0 addresses the caller's whole
        // process group.
        if (runner <= 0 || stillRuns(runner) || !ownedByUs(entry.path())) continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(entry.path(), ignored) > 0) {
            engine::log("Removed %s, left by a runner that was stopped", entry.path().c_str());
            ++removed;
        }
    }
    return removed;
}

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

int stopSignal() { return stopSignalled; }

}  // namespace brinefall
