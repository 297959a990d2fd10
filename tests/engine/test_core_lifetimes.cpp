/*
 * Pins down when engine objects die: after a failed init, when the autorelease pool drains at the
 * end of a frame, when a parent lets go and when a scene is left. Small node classes add to a
 * counter owned by the test as they are destroyed, so a test can read it before and after a step.
 * Objects from create are held by the pool at first; a test calls frame to drop that hold, and
 * retains whatever must outlive it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "test_scene_support.h"

namespace {

using engine::Node;
using engine::Scene;

// Counts destructions so that tests can see exactly when a node dies.
class TrackedNode : public Node {
public:
    static TrackedNode* create(int* deaths) {
        auto* node = new TrackedNode();
        // Set before init runs, because a failed init deletes the node and the destructor writes
        // through this pointer without a check.
        node->deaths = deaths;
        return engine::autoreleasedIfInitialised(node, node->init());
    }
    ~TrackedNode() override { ++*deaths; }

    int* deaths = nullptr;
};

// Fields a constructor leaves alone, as the game's classes have.
class UninitialisedFields : public Node {
public:
    UninitialisedFields() {}  // user-provided: leaves the fields below to the storage
    static UninitialisedFields* create() {
        // With a user-provided constructor that sets nothing, the language leaves these fields
        // indeterminate. The zeros the test expects have to come from how the engine allocates the
        // object.
        auto* node = new UninitialisedFields;
        return engine::autoreleasedIfInitialised(node, node->init());
    }
    int counter;
    float timer;
    void* pointer;
    bool flag;
};

// Its init always fails, so the create helper has to delete the node and return null; the counter
// proves the deletion.
class FailingInit : public Node {
public:
    static FailingInit* create(int* deaths) {
        auto* node = new FailingInit();
        node->deaths = deaths;
        return engine::autoreleasedIfInitialised(node, node->init());
    }
    bool init() override { return false; }
    ~FailingInit() override { ++*deaths; }
    int* deaths = nullptr;
};

// On exit removes a node from its parent (a sibling, or itself), as a game node may tidy up.
class ExitTidier : public TrackedNode {
public:
    static ExitTidier* create(int* deaths) {
        auto* node = new ExitTidier();
        node->deaths = deaths;
        return engine::autoreleasedIfInitialised(node, node->init());
    }
    void onExit() override {
        TrackedNode::onExit();
        // Changes the parent's list of children while the parent may be walking it to send onExit.
        // The base call comes first, so this node's own exit is complete by then.
        if (removes) removes->removeFromParent();
    }

    // Not retained, so the target must still be alive when this node exits. Null removes nothing.
    Node* removes = nullptr;
};

class CoreLifetimes : public scenetest::SceneTest {};

TEST_F(CoreLifetimes, StorageOfEveryEngineObjectStartsZeroed) {
    // Dirty the heap first so that a recycled block would show.
    for (int i = 0; i < 64; ++i) {
        // Blocks of the same size are filled with a non-zero pattern and freed, so the allocator
        // is likely to hand one back for the node. Fresh memory is often zero already and would
        // hide a missing clear.
        auto* block = static_cast<unsigned char*>(::operator new(sizeof(UninitialisedFields)));
        std::memset(block, 0xAB, sizeof(UninitialisedFields));
        ::operator delete(block);
    }
    UninitialisedFields* node = UninitialisedFields::create();
    EXPECT_EQ(node->counter, 0);
    EXPECT_EQ(node->timer, 0.0f);
    EXPECT_EQ(node->pointer, nullptr);
    EXPECT_FALSE(node->flag);
    engine::AutoreleasePool::current().drain();
}

TEST_F(CoreLifetimes, FailedInitDeletesAndAnswersNull) {
    int deaths = 0;
    EXPECT_EQ(FailingInit::create(&deaths), nullptr);
    EXPECT_EQ(deaths, 1);
    // The failed node never went into the pool, so a later drain cannot release it a second time.
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
}

TEST_F(CoreLifetimes, CreatedObjectLivesUntilThePoolDrainsAtTheEndOfTheFrame) {
    int deaths = 0;
    // The result is ignored on purpose: the pool holds the only reference.
    TrackedNode::create(&deaths);
    EXPECT_EQ(deaths, 0);
    frame();
    EXPECT_EQ(deaths, 1);
}

TEST_F(CoreLifetimes, ParentKeepsChildAliveAndRemovalWithCleanupReleasesIt) {
    int deaths = 0;
    Node* parent = Node::create();
    parent->retain();
    TrackedNode* child = TrackedNode::create(&deaths);
    parent->addChild(child);
    frame();
    EXPECT_EQ(deaths, 0);
    // The frame drained the pool's reference, which leaves only the parent's.
    EXPECT_EQ(child->referenceCount(), 1u);

    child->retain();  // someone else still holds it
    // The count goes from 2 to 1 here, so the child outlives its removal and dies at the release
    // below.
    parent->removeChild(child, true);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(deaths, 1);
    parent->release();
}

TEST_F(CoreLifetimes, DestroyedParentReleasesAllChildren) {
    int deaths = 0;
    Node* parent = Node::create();
    parent->retain();
    for (int i = 0; i < 3; ++i) parent->addChild(TrackedNode::create(&deaths), i);
    frame();
    EXPECT_EQ(deaths, 0);  // only the parent holds them now
    parent->release();
    EXPECT_EQ(deaths, 3);
}

TEST_F(CoreLifetimes, RemovingWithoutCleanupKeepsActionsAndSchedulesForReuse) {
    Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    Node* child = Node::create();
    scene->addChild(child);
    int calls = 0;
    child->schedule([&calls](float) { ++calls; }, "tick");

    // Carries the child from one parent to the next: the frame below drains the pool, and without
    // this reference nothing would hold the child.
    child->retain();
    child->removeFromParentAndCleanup(false);
    frame();
    EXPECT_EQ(calls, 0);  // paused while out of the running scene
    scene->addChild(child);
    child->release();
    frame();
    // One call, not two: the frame spent outside the scene is not made up for later.
    EXPECT_EQ(calls, 1);

    // Keeps the child alive so that it can still be asked about its schedule after the removal.
    child->retain();
    child->removeFromParent();  // with cleanup
    EXPECT_FALSE(child->isScheduled("tick"));
    child->release();
}

TEST_F(CoreLifetimes, AnExitingChildMayRemoveItselfOrASiblingWhileItsParentIsLeft) {
    using Leave = void (*)(Node * parent);
    const Leave removeAll = [](Node* parent) { parent->removeAllChildren(); };
    const Leave removeParent = [](Node* parent) { parent->removeFromParent(); };
    const Leave replaceScene = [](Node*) {
        engine::Director::shared().replaceScene(Scene::create());
    };
    // The deaths column counts the tidier and its sibling together. Removing all children ends
    // both. Removing the parent or replacing the scene ends only the node that the tidier removes,
    // and the other stays a child of the retained parent, hence 1 and 1.
    const struct {
        const char* what;
        bool removesItself;
        Leave leave;
        int deaths;
        std::size_t childrenLeft;
    } cases[] = {
        {"sibling, all children removed", false, removeAll, 2, 0},
        {"sibling, parent removed", false, removeParent, 1, 1},
        {"sibling, scene replaced", false, replaceScene, 1, 1},
        {"itself, all children removed", true, removeAll, 2, 0},
        {"itself, parent removed", true, removeParent, 1, 1},
        {"itself, scene replaced", true, replaceScene, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        Node* parent = Node::create();
        scene->addChild(parent);
        int deaths = 0;
        ExitTidier* tidier = ExitTidier::create(&deaths);
        TrackedNode* sibling = TrackedNode::create(&deaths);
        tidier->removes = c.removesItself ? static_cast<Node*>(tidier) : sibling;
        parent->addChild(tidier);
        parent->addChild(sibling);
        frame();  // only the parent holds the two now

        // Leaving may drop every other reference to the parent, and its children are still counted
        // afterwards.
        parent->retain();
        c.leave(parent);
        EXPECT_EQ(deaths, c.deaths);
        EXPECT_EQ(parent->getChildrenCount(), c.childrenLeft);
        parent->release();
        // Each case calls runWithScene again, so the director is reset before the next one.
        director().reset();
    }
}

TEST_F(CoreLifetimes, PoppedSceneIsReleasedAfterTheFrame) {
    int deaths = 0;
    director().runWithScene(Scene::create());
    Scene* top = Scene::create();
    // This child dies with the scene, so its counter shows when the scene itself is freed.
    top->addChild(TrackedNode::create(&deaths));
    director().pushScene(top);
    // Drains the pool's hold on the pushed scene, so the death counted below follows from the pop
    // and not from this drain.
    frame();

    director().popScene();
    EXPECT_EQ(deaths, 0);  // still alive for the rest of this frame
    frame();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
