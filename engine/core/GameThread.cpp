#include "engine/core/GameThread.h"

#include <utility>

namespace engine {

// Never destroyed: a service thread may still post while the process ends.
GameThread& GameThread::shared() {
    static GameThread* instance = new GameThread();
    return *instance;
}

void GameThread::claim() { owner.store(std::this_thread::get_id()); }

bool GameThread::isCurrent() const { return owner.load() == std::this_thread::get_id(); }

void GameThread::post(Work work) {
    std::lock_guard<std::mutex> lock(guard);
    posted.push_back(std::move(work));
}

void GameThread::runPosted() {
    std::deque<Work> due;
    {
        std::lock_guard<std::mutex> lock(guard);
        due.swap(posted);
    }
    // Unlocked while the work runs: it may post more, for the next frame.
    for (Work& work : due) work();
}

std::size_t GameThread::postedCount() const {
    std::lock_guard<std::mutex> lock(guard);
    return posted.size();
}

void GameThread::reset() {
    std::deque<Work> dropped;
    {
        std::lock_guard<std::mutex> lock(guard);
        dropped.swap(posted);
    }
    owner.store(std::thread::id());
}

}  // namespace engine
