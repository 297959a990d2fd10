// Work handed to the game thread from other threads, as a host's services do when they answer
// on threads of their own.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameThread.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "test_scene_support.h"

namespace {

using engine::GameThread;
using Lines = std::vector<std::string>;

class UpdateLogLayer : public engine::Layer {
public:
    explicit UpdateLogLayer(Lines& into) : log(into) {}
    bool init() override {
        if (!Layer::init()) return false;
        scheduleUpdate();
        return true;
    }
    void update(float) override { log.push_back("update"); }

private:
    Lines& log;
};

class GameThreadTest : public scenetest::SceneTest {
protected:
    static GameThread& gameThread() { return GameThread::shared(); }

    // Posts from a thread of its own and waits for it.
    static void postFromAnotherThread(GameThread::Work work) {
        std::thread other([&] { gameThread().post(std::move(work)); });
        other.join();
    }
};

TEST_F(GameThreadTest, PostedWorkRunsAtTheStartOfTheNextFrameInOrder) {
    Lines log;
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new UpdateLogLayer(log);
    scene->addChild(engine::autoreleasedIfInitialised(layer, layer->init()));
    director().runWithScene(scene);

    postFromAnotherThread([&] { log.push_back("first"); });
    postFromAnotherThread([&] {
        log.push_back("second");
        // Posted while the frame's work runs: it waits for the frame after.
        gameThread().post([&] { log.push_back("later"); });
    });
    EXPECT_TRUE(log.empty()) << "posting runs nothing";
    frame();
    EXPECT_EQ(log, (Lines{"first", "second", "update"}));
    frame();
    EXPECT_EQ(log, (Lines{"first", "second", "update", "later", "update"}));
    EXPECT_EQ(gameThread().postedCount(), 0u);
}

TEST_F(GameThreadTest, TheThreadThatStepsFramesIsTheGameThread) {
    gameThread().reset();
    EXPECT_FALSE(gameThread().isCurrent()) << "no thread runs the game before one claims it";
    frame();
    EXPECT_TRUE(gameThread().isCurrent());
    bool currentElsewhere = true;
    std::thread other([&] { currentElsewhere = gameThread().isCurrent(); });
    other.join();
    EXPECT_FALSE(currentElsewhere);
}

TEST_F(GameThreadTest, ResetDropsWhatWasPosted) {
    int runs = 0;
    postFromAnotherThread([&] { ++runs; });
    director().reset();
    frame();
    EXPECT_EQ(runs, 0);
}

// Thousands of posts from a second thread while the game thread steps frames: every one runs,
// once, in order, on the game thread. The sanitizer builds (address, thread) watch the queue.
TEST_F(GameThreadTest, PostsFromAnotherThreadWhileFramesRunAllArriveInOrder) {
    constexpr int kPosts = 5000;
    frame();
    const std::thread::id game = std::this_thread::get_id();
    std::vector<int> seen;
    std::atomic<bool> offThread{false};
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < kPosts; ++i) {
            gameThread().post([&, i] {
                if (std::this_thread::get_id() != game) offThread = true;
                seen.push_back(i);
            });
            if (i % 64 == 0) std::this_thread::yield();
        }
        done = true;
    });
    while (!done) frame();
    host.join();
    frame();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(offThread);
}

}  // namespace
