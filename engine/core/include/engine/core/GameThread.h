#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The one thread that runs the game (scene graph, schedules, callbacks), and work handed to it
// from any other thread. A host's services may answer on threads of their own: what they post
// runs on the game thread at the start of the next frame, in the order it was posted.
//
// The director claims the thread that steps its frames; a host claims its rendering thread
// when the first surface arrives. Posting is safe from any thread; everything else belongs to
// the game thread.
class GameThread {
public:
    using Work = std::function<void()>;

    static GameThread& shared();

    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    // The calling thread runs the game from now on.
    void claim();
    // False on every thread until one claimed the game.
    bool isCurrent() const;

    // Thread-safe. Runs on the game thread at the start of the next frame.
    void post(Work work);
    // Runs, in order, what was posted before the call; work posted meanwhile waits for the
    // next call. Called by the director at the start of each frame.
    void runPosted();
    std::size_t postedCount() const;
    // Drops what was posted and forgets the claim (tests, shutdown).
    void reset();

private:
    GameThread() = default;

    std::atomic<std::thread::id> owner{};
    mutable std::mutex guard;
    std::deque<Work> posted;  // guarded
};

}  // namespace engine
