/*
 * Steps a sprite through animations, delays and callbacks with fixed frame times and compares what
 * it shows after each step. The fixture starts a scene holding one sprite and four frames of its
 * own, and shownFrame turns the sprite's current frame back into an index, so expectations can be
 * written as lists of numbers. Time moves only when a test calls frame, so each expected list
 * follows from simple arithmetic on the delays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "test_scene_support.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrame;

class ActionsAnimate : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
        for (int i = 0; i < 4; ++i) {
            frames.push_back(scenetest::makeFrame(8 + i, 8));
            // The vector holds raw pointers, so the fixture takes its own reference to each frame;
            // TearDown gives it back.
            frames.back()->retain();
        }
        sprite = Sprite::createWithSpriteFrame(frames[0]);
        scene->addChild(sprite);
    }

    void TearDown() override {
        // The base teardown runs first, so the frames stay alive until it has finished with
        // whatever still uses them.
        SceneTest::TearDown();
        for (SpriteFrame* f : frames) f->release();
    }

    // Compares pointers, not sizes or contents. A frame from outside the list gives -1, which
    // matches no expected index.
    int shownFrame() const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->getSpriteFrame() == frames[i]) return static_cast<int>(i);
        }
        return -1;
    }

    engine::Scene* scene = nullptr;
    std::vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
};

// After step n the elapsed time is n * 0.125 and the frame is that time divided by 0.25, rounded
// down: step 2 gives frame 1, step 6 gives frame 3. Step 8 reaches 1.0, the whole duration, where
// a single run holds frame 3 and a repeated one wraps to 0. Both times are exact in binary, so
// boundaries are hit precisely.
TEST_F(ActionsAnimate, FrameKShowsFromKTimesTheDelay) {
    const struct {
        bool forever;
        std::vector<int> shownAfterEachEighthSecond;  // delay 0.25, frame time 0.125
    } cases[] = {
        {false, {0, 1, 1, 2, 2, 3, 3, 3, 3, 3}},
        {true, {0, 1, 1, 2, 2, 3, 3, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forever ? "forever" : "once");
        sprite->stopAllActions();
        Animate* animate = Animate::create(Animation::create(frames, 0.25f));
        // The two create calls return unrelated pointer types, so one arm is cast to give the
        // conditional a common type.
        sprite->runAction(c.forever
                              ? static_cast<engine::Action*>(engine::RepeatForever::create(animate))
                              : animate);
        EXPECT_EQ(shownFrame(), 0);  // at once, before any frame
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.shownAfterEachEighthSecond.size(); ++i) {
            frame(0.125f);
            shown.push_back(shownFrame());
        }
        EXPECT_EQ(shown, c.shownAfterEachEighthSecond);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), c.forever ? 1u : 0u);
    }
}

// 1/30 has no exact float value, so adding it up could land just short of a frame boundary. 600
// steps make 150 loops, enough for a small error to show as a wrong frame.
TEST_F(ActionsAnimate, LoopingAtTheFrameRateNeverDrifts) {
    const float delay = 1.0f / 30.0f;
    sprite->runAction(
        engine::RepeatForever::create(Animate::create(Animation::create(frames, delay))));
    for (int k = 1; k <= 600; ++k) {
        frame(delay);
        ASSERT_EQ(shownFrame(), k % 4) << "after frame " << k;
    }
}

TEST_F(ActionsAnimate, SequenceRunsDelaysCallsAndAnimationsInTurn) {
    std::vector<int> calls;
    int current = 0;
    // Records the id and the frame in which the call ran as one number: 204 is call 2 in frame 4.
    // The frame counter is captured by reference so that it is read when the call fires.
    const auto mark = [&calls, &current](int id) {
        return engine::CallFunc::create(
            [&calls, &current, id] { calls.push_back(id * 100 + current); });
    };
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), mark(1),
         Animate::create(Animation::create({frames[2], frames[3]}, 0.25f)), mark(2)}));
    // The delay ends at 0.5 s, in frame 2, and call 1 and the first picture follow in that same
    // step. The second picture comes at 0.75 s, and the animation ends at 1.0 s, in frame 4, which
    // fires call 2.
    std::vector<int> shown;
    for (current = 1; current <= 5; ++current) {
        frame(0.25f);
        shown.push_back(shownFrame());
    }
    EXPECT_EQ(calls, (std::vector<int>{102, 204}));  // call 1 in frame 2, call 2 in frame 4
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsAnimate, ActionsWaitWhileTheirNodeIsOutOfTheRunningScene) {
    Sprite* idle = Sprite::createWithSpriteFrame(frames[0]);
    idle->runAction(Animate::create(Animation::create(frames, 0.25f)));
    // No parent holds this sprite yet, so without this reference it would die when the pool drains
    // at the end of the frame.
    idle->retain();
    frame(0.5f);
    EXPECT_EQ(idle->getSpriteFrame(), frames[0]);
    scene->addChild(idle);
    idle->release();
    // Only this half second counts for the animation: 0.5 / 0.25 gives frame 2. Had the earlier
    // wait counted too, the animation would be at its last frame.
    frame(0.5f);
    EXPECT_EQ(idle->getSpriteFrame(), frames[2]);
}

TEST_F(ActionsAnimate, ACallFunctionMayRemoveItsOwnNode) {
    engine::AutoreleasePool::current().drain();  // the scene alone holds the sprite
    int after = 0;
    // The first call drops the last reference to the node whose sequence is still running. The
    // removal also cleans up its actions, so the second call must not happen.
    sprite->runAction(
        engine::Sequence::create({engine::CallFunc::create([this] { sprite->removeFromParent(); }),
                                  engine::CallFunc::create([&after] { ++after; })}));
    frame();
    frame();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionsAnimate, AnimationSkipsFramesTheCacheDidNotHave) {
    // The null entry is dropped instead of leaving a gap, so the duration covers two delays, not
    // three.
    Animation* animation = Animation::create({frames[0], nullptr, frames[1]}, 0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    // 0.1f widened to double differs from the double 0.1 by more than this comparison allows, so
    // the expected value starts from the float as well.
    EXPECT_DOUBLE_EQ(animation->getDuration(), 2 * static_cast<double>(0.1f));
}

}  // namespace
