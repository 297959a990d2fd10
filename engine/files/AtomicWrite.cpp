/*
 * Replaces a file so that a failure on the way leaves the old contents in place. The bytes go to a
 * temporary file beside the target, which is synced, closed and only then renamed over it; the
 * folder is synced last. Each failing step is passed up as a short text, with errno kept for the
 * log line.
 */
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // One call may write fewer bytes than asked, so the loop goes on from `done`; a call
        // interrupted by a signal is simply repeated.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Writes and syncs the temporary file; answers the failed step, or null.
const char* writeTemporary(const std::string& temporary, const std::string& bytes) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "creating the temporary file";
    const char* failed = nullptr;
    if (!writeAll(fd, bytes))
        failed = "writing";
    else if (::fsync(fd) != 0)
        failed = "syncing";
    // close() may overwrite errno, and the caller reports the reason of the first failure.
    const int savedErrno = errno;
    if (::close(fd) != 0 && !failed) return "closing";
    errno = savedErrno;
    return failed;
}

void syncDirectory(const std::string& directory) {
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& bytes) const {
    const std::string directory = directoryOf(fullPath);
    std::error_code ignored;
    // An error here needs no handling: without the folder, creating the temporary file fails and
    // is reported.
    if (!directory.empty()) std::filesystem::create_directories(directory, ignored);

    // In the target's own folder, since rename() cannot move a file across file systems.
    const std::string temporary = fullPath + ".tmp";
    const char* failed = writeTemporary(temporary, bytes);
    if (!failed && ::rename(temporary.c_str(), fullPath.c_str()) != 0) failed = "renaming";
    if (failed) {
        // Read before unlink(), which may set errno itself.
        const int reason = errno;
        ::unlink(temporary.c_str());
        log("%s: not saved (%s failed: %s); the previous file is unchanged", fullPath.c_str(),
            failed, std::strerror(reason));
        return false;
    }
    // The rename is durable only once the folder's entry is on disk too.
    syncDirectory(directory);
    return true;
}

}  // namespace engine
