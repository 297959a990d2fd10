// A flush killed at any moment leaves the settings store whole. A child process saves one
// generation of the store after another and is killed at a moment that moves through the
// length of a flush; the store it leaves must read as one whole generation, never older than
// the last one seen, and nothing may have been set aside as damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/files/UserDefault.h"

using engine::UserDefault;

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 40;  // integers and reals by turns: a store of about 3 KB
// A thousand kills in the release build; the instrumented builds, many times slower at a
// fork and a kill, sweep the same moments with fewer.
#ifndef BRINEFALL_SETTINGS_KILLS
#define BRINEFALL_SETTINGS_KILLS 1000
#endif
constexpr int kKills = BRINEFALL_SETTINGS_KILLS;

std::string key(int index) { return "Saved_" + std::to_string(index); }

void setGeneration(UserDefault& store, int generation) {
    for (int index = 0; index < kKeys; ++index) {
        if (index % 2)
            store.setIntegerForKey(key(index), generation);
        else
            store.setFloatForKey(key(index), static_cast<float>(generation) + 0.25f);
    }
}

// The generation every value holds; -1 when one is missing or they disagree.
int generationOf(const UserDefault& store) {
    const int generation = store.getIntegerForKey(key(1), -1);
    for (int index = 0; index < kKeys; ++index) {
        const bool same = index % 2 ? store.getIntegerForKey(key(index), -1) == generation
                                    : store.getFloatForKey(key(index), -1.0f) ==
                                          static_cast<float>(generation) + 0.25f;
        if (!same) return -1;
    }
    return generation;
}

// The child: says it is ready, then saves newer generations until it is killed.
[[noreturn]] void saveUntilKilled(const std::string& path, int readyPipe) {
    UserDefault store(path);
    int generation = generationOf(store);
    const char ready = 1;
    if (generation < 0 || ::write(readyPipe, &ready, 1) != 1) ::_exit(2);
    for (;;) {
        setGeneration(store, ++generation);
        if (!store.flush()) ::_exit(3);
    }
}

// Starts a saving child and kills it `delay` after it said it was ready.
::testing::AssertionResult killWhileSaving(const std::string& path, Clock::duration delay) {
    int ready[2];
    if (::pipe(ready) != 0) return ::testing::AssertionFailure() << "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        saveUntilKilled(path, ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    // A spin, not a sleep: sleeps are far coarser than a flush.
    for (const auto until = Clock::now() + delay; started && Clock::now() < until;) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the child stopped by itself (status " << status << "): it read a broken store "
           << "or a flush failed";
}

bool anythingSetAside(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    }
    return false;
}

// A kill tests the process, not the disk: the store lives in memory when the machine has a
// memory file system, so that a thousand kills do not wait on a thousand disk syncs.
class KillFolder {
public:
    KillFolder() {
        std::error_code ignored;
        const bool inMemory = std::filesystem::is_directory("/dev/shm", ignored);
        std::string pattern = (inMemory ? std::filesystem::path("/dev/shm")
                                        : std::filesystem::temp_directory_path()) /
                              "brinefall-kills-XXXXXX";
        folder = ::mkdtemp(pattern.data());
    }
    ~KillFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;

    const std::string& path() const { return folder; }

private:
    std::string folder;
};

Clock::duration averageFlush(const std::string& path) {
    constexpr int kRounds = 20;
    UserDefault store(path);
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
        setGeneration(store, 0);
        store.flush();
    }
    return (Clock::now() - start) / kRounds;
}
}  // namespace

TEST(SettingsStoreUnderKills, AKilledFlushLeavesTheOldOrTheNewGenerationWhole) {
    KillFolder temp;
    const std::string path = temp.path() + "/" + UserDefault::kStoreFileName;
    // Kill moments sweep ten flushes after the child is ready (its first flushes are slower
    // than these warm ones), in steps finer than a flush.
    const Clock::duration flush = averageFlush(path);
    const Clock::duration window = 10 * flush;
    using std::chrono::microseconds;
    RecordProperty("flush_us",
                   static_cast<int>(std::chrono::duration_cast<microseconds>(flush).count()));
    constexpr int kSteps = 97;

    int seen = 0;
    int killedInsideAWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ASSERT_TRUE(killWhileSaving(path, window * (kill % kSteps) / kSteps));
        killedInsideAWrite += std::filesystem::exists(path + ".tmp") ? 1 : 0;

        const int generation = generationOf(UserDefault(path));
        ASSERT_FALSE(anythingSetAside(temp.path()));
        ASSERT_GE(generation, seen) << "the store lost values or went back to older ones";
        seen = generation;
    }
    RecordProperty("kills_inside_a_write", killedInsideAWrite);
    RecordProperty("generations_saved", seen);
}
