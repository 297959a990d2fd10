/*
 * Steps frames by hand and checks when scheduled callbacks run, with what elapsed time and in what
 * order. The fixture runs an empty scene, and timers of nodes added to it advance with each frame.
 * Some callbacks schedule, unschedule or remove nodes while the scheduler is still working through
 * the frame. The timed cases use frames of 0.25 or 1.0, which floats hold exactly, so times
 * compare equal without a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "test_scene_support.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::Scheduler;

class PlatformScheduler : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = Scene::create();
        director().runWithScene(scene);
    }

    // A node in the running scene.
    Node* runningNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    Scene* scene = nullptr;
};

// One selector and its expected calls; callFrames and callDts have one entry per call. A dt is the
// time since the previous call, or since scheduling for the first, not the frame's length:
// interval 0.5 with frames of 0.25 reports 0.5. repeat counts calls after the first, so 0 means
// one call and 1 means two.
struct TimingCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> callFrames;  // 1-based frames in which the selector ran
    std::vector<float> callDts;
};

TEST_F(PlatformScheduler, SelectorTimingFollowsIntervalRepeatAndDelay) {
    const unsigned int forever = Scheduler::kRepeatForever;
    // In the delay case the first call comes after 0.5, in frame 2, and the next two follow 1.0
    // apart, four frames each, in frames 6 and 10.
    const TimingCase cases[] = {
        {"every frame", 0.0f, forever, 0.0f, 0.25f, 3, {1, 2, 3}, {0.25f, 0.25f, 0.25f}},
        {"one shot after its interval", 0.5f, 0, 0.0f, 0.25f, 6, {2}, {0.5f}},
        {"one repeat", 0.5f, 1, 0.0f, 0.25f, 8, {2, 4}, {0.5f, 0.5f}},
        {"delay first, then interval", 1.0f, 2, 0.5f, 0.25f, 12, {2, 6, 10}, {0.5f, 1.0f, 1.0f}},
        {"at most one call per frame", 0.25f, forever, 0.0f, 1.0f, 2, {1, 2}, {1.0f, 1.0f}},
        {"a delay of zero waits for the interval", 0.75f, 0, 0.0f, 0.25f, 5, {3}, {0.75f}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = runningNode();
        std::vector<int> frames;
        std::vector<float> dts;
        int current = 0;
        const auto record = [&](float dt) {
            frames.push_back(current);
            dts.push_back(dt);
        };
        node->schedule(record, "s", c.interval, c.repeat, c.delay);
        for (current = 1; current <= c.frames; ++current) frame(c.dt);
        EXPECT_EQ(frames, c.callFrames);
        EXPECT_EQ(dts, c.callDts);
        // Callbacks that repeat forever would otherwise run on into the next case and write to
        // locals of an iteration that has ended.
        node->removeFromParent();
    }
}

TEST_F(PlatformScheduler, TimeCountsOnlyOnceTheNodeIsRunning) {
    Node* node = Node::create();  // like a layer scheduling in its init
    // No parent holds the node during the next two frames, so the test does, until the scene takes
    // over.
    node->retain();
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, "once", 0.5f, 0, 0.0f);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    node->release();
    frame(0.25f);
    EXPECT_EQ(calls, 0);
    frame(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformScheduler, PausedTargetsAndAPausedDirectorNeitherRunNorAccumulate) {
    Node* node = runningNode();
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, "s", 0.5f);
    frame(0.25f);
    node->pauseSchedulerAndActions();
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(calls, 0);
    node->resumeSchedulerAndActions();
    director().pause();
    frame(0.25f);
    EXPECT_EQ(calls, 0);
    director().resume();
    // Only the first frame and this one count: 0.25 + 0.25 reaches the interval of 0.5.
    frame(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformScheduler, MemberSelectorsAreKeyedByTheirMemberPointer) {
    struct Loader : Node {
        static Loader* create() {
            auto* loader = new Loader();
            return engine::autoreleasedIfInitialised(loader, loader->init());
        }
        void continueLoading() { ++loads; }
        void tick(float) { ++ticks; }
        int loads = 0;
        int ticks = 0;
    };
    Loader* loader = Loader::create();
    scene->addChild(loader);
    loader->schedule(&Loader::continueLoading, 0.5f, 0, 0.0f);
    loader->schedule(&Loader::tick);
    frame(0.25f);
    // The member pointer alone identifies the timer, so continueLoading on the same node keeps its
    // 0.25 and fires in the next frame.
    loader->unscheduleSelector(&Loader::tick);
    frame(0.25f);
    frame(0.25f);
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(loader->ticks, 1);
}

TEST_F(PlatformScheduler, UnschedulingInsideACallbackTakesEffectAtOnce) {
    Node* node = runningNode();
    int first = 0;
    int second = 0;
    node->schedule(
        [&](float) {
            if (++first == 2) {
                // The closure still reads node on the next line, so it must stay alive after its
                // own unscheduling.
                node->unschedule("first");
                node->unschedule("second");
            }
        },
        "first");
    node->schedule([&second](float) { ++second; }, "second");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);  // not called in the frame that unscheduled it
}

TEST_F(PlatformScheduler, SchedulingInsideACallbackStartsNextFrame) {
    Node* node = runningNode();
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("outer");
            // inner is added while the frame's callbacks run and must not join them, so the first
            // frame logs outer alone.
            node->schedule([&calls](float) { calls.push_back("inner"); }, "inner");
            node->unschedule("outer");
        },
        "outer");
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"outer"});
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(PlatformScheduler, UpdatesRunByPriorityThenOrderOfScheduling) {
    struct Recorder : Node {
        static Recorder* create(std::vector<std::string>* log, const char* name) {
            auto* node = new Recorder();
            node->log = log;
            node->name = name;
            return engine::autoreleasedIfInitialised(node, node->init());
        }
        void update(float) override { log->push_back(name); }
        std::vector<std::string>* log = nullptr;
        const char* name = "";
    };
    std::vector<std::string> order;
    const struct {
        const char* name;
        int priority;
    } nodes[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -1}};
    for (const auto& n : nodes) {
        Recorder* node = Recorder::create(&order, n.name);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(n.priority);
    }
    // Lower numbers run first and equal ones in the order scheduled: -1 gives b and e, 0 gives a
    // and c, 5 gives d.
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

TEST_F(PlatformScheduler, NodesMayRemoveThemselvesAndOthersDuringCallbacks) {
    Node* self = runningNode();
    Node* other = runningNode();
    // Without the drain the pool could keep both nodes alive, and the removal below would free
    // nothing during the callback.
    engine::AutoreleasePool::current().drain();  // the scene alone holds them
    int otherCalls = 0;
    self->schedule(
        [&](float) {
            other->removeFromParent();  // freed here: nothing else holds it
            self->removeFromParent();   // freed once this callback returns
        },
        "remove");
    other->schedule([&otherCalls](float) { ++otherCalls; }, "tick");
    frame();
    frame();
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
