/*
 * Keeps the scene tree, in which a node retains its children, sorted in drawing order, and points
 * to its parent without a retain. onEnter() and onExit() travel down the tree and resume or pause
 * each node's timers and actions, which live in the shared Scheduler and ActionManager; cleanup()
 * removes them. Placement gives each node a transform to its parent, which visit() multiplies on
 * the way down to draw and the conversions multiply on the way up.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/RenderContext.h"

namespace engine {

namespace {
// One counter for all nodes, raised by each addChild(), so no two siblings share a value and equal
// z orders still sort.
std::uint64_t nextArrival = 0;

Scheduler& scheduler() { return Scheduler::shared(); }
ActionManager& actionManager() { return ActionManager::shared(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    return autoreleasedIfInitialised(node, node->init());
}

Node::~Node() {
    scheduler().unscheduleAllForTarget(this);
    // The action manager knows this node only by a bare pointer, so its entries must go before the
    // node does.
    actionManager().removeAllActionsFromTarget(this);
    for (Node* child : links.children) {
        // A child that someone else still holds lives on without a parent, so it must not keep a
        // pointer to this node.
        child->links.parent = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

void Node::setPosition(const Vec2& position) { placement.position = position; }
void Node::setAnchorPoint(const Vec2& anchorPoint) { placement.anchorPoint = anchorPoint; }
void Node::setContentSize(const Size& contentSize) { placement.contentSize = contentSize; }
void Node::setScale(float scale) { placement.scaleX = placement.scaleY = scale; }
void Node::setScaleX(float scaleX) { placement.scaleX = scaleX; }
void Node::setScaleY(float scaleY) { placement.scaleY = scaleY; }
void Node::setRotation(float degrees) { placement.rotation = degrees; }
void Node::setColor(const Color3B& color) { appearance.color = color; }
void Node::setOpacity(uint8_t opacity) { appearance.opacity = opacity; }
void Node::setVisible(bool visible) { appearance.visible = visible; }
void Node::setTag(int tag) { links.tag = tag; }

// The node leaves the list before its z changes, because insertChild() uses a binary search that
// needs a sorted list. Its arrival number stays: of three siblings at z 0, the middle one moved to
// z 1 and back to 0 is in the middle again.
void Node::setZOrder(int zOrder) {
    Node* parent = links.parent;
    if (!parent) {
        links.zOrder = zOrder;
        return;
    }
    std::vector<Node*>& siblings = parent->links.children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    links.zOrder = zOrder;
    parent->insertChild(this);
}

// The shorter overloads keep the z order and tag the child already has; a null child goes through
// to the full overload, which logs it.
void Node::addChild(Node* child) { addChild(child, child ? child->links.zOrder : 0); }

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->links.tag : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // A node has one parent at a time: it has to be removed from the old one before it is added
    // here.
    ENGINE_ASSERT(child->links.parent == nullptr);
    ENGINE_ASSERT(child != this);
    child->retain();
    child->links.parent = this;
    child->links.zOrder = zOrder;
    child->links.tag = tag;
    // Renewed on each add, so a child removed and added again draws after its siblings of equal z.
    child->links.arrival = nextArrival++;
    insertChild(child);
    // Comes last, so that onEnter() finds the child linked and in its place in the list.
    if (running) child->onEnter();
}

// Sorted by z, then by arrival: the order children draw in.
void Node::insertChild(Node* child) {
    const auto drawsBefore = [](const Node* a, const Node* b) {
        return a->links.zOrder != b->links.zOrder ? a->links.zOrder < b->links.zOrder
                                                  : a->links.arrival < b->links.arrival;
    };
    std::vector<Node*>& children = links.children;
    // With siblings at z -1, 0, 0 and 2, a newly added child at z 0 goes in at index 3, behind its
    // equals.
    children.insert(std::upper_bound(children.begin(), children.end(), child, drawsBefore), child);
}

// The children of the moment, each held while the walk lasts: an override may add or remove
// nodes meanwhile. A child removed before its turn is no longer ours and is skipped.
template <typename Visit>
void Node::forEachCurrentChild(Visit visit) {
    const std::vector<Node*> children = links.children;
    for (Node* child : children) child->retain();
    for (Node* child : children) {
        if (child->links.parent == this) visit(child);
    }
    for (Node* child : children) child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    std::vector<Node*>& children = links.children;
    // A null child is never in the list, so removeChildByTag() with an unknown tag ends here
    // quietly.
    const auto found = std::find(children.begin(), children.end(), child);
    // Also absent while the child's own onExit runs: removing it again from there does nothing.
    if (found == children.end()) return;
    children.erase(found);
    // The parent link is still set during onExit() and cleanup(), so overrides can reach the
    // parent.
    if (child->running) child->onExit();
    if (cleanup) child->cleanup();
    child->links.parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Works on the children present at the start; one that an onExit() adds meanwhile stays.
    forEachCurrentChild([this, cleanup](Node* child) { removeChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent gives up its reference in this call, which may destroy this node, so nothing here
    // may touch it afterwards.
    if (links.parent) links.parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; if several share the tag, the first in drawing order is
    // returned.
    for (Node* child : links.children) {
        if (child->links.tag == tag) return child;
    }
    return nullptr;
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // On a node that is not running the action is started at once but stays paused until onEnter()
    // resumes it.
    actionManager().addAction(action, this, !running);
    return action;
}

void Node::stopAction(Action* action) { actionManager().removeAction(action); }

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(Scheduler::Callback callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running);
}

void Node::scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAll() { scheduler().unscheduleAllForTarget(this); }

void Node::onEnter() {
    // Set before the walk: a child added by another child's onEnter() is entered by addChild(),
    // and the walk, working on a copy, does not enter it again.
    running = true;
    resumeSchedulerAndActions();
    forEachCurrentChild([](Node* child) { child->onEnter(); });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added during it is not entered.
    running = false;
    forEachCurrentChild([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    forEachCurrentChild([](Node* child) { child->cleanup(); });
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

AffineTransform Node::nodeToParentTransform() const {
    const Placement& p = placement;
    // A point meets these steps from last to first: anchor shift, scale, rotation, position. With
    // size 40 by 20, anchor (0.5, 0.5), scale 2, no rotation and position (100, 50), the node's
    // origin goes to (-20, -10), then (-40, -20), then (60, 30).
    return AffineTransform::IDENTITY.translated(p.position.x, p.position.y)
        .rotatedClockwise(p.rotation)
        .scaled(p.scaleX, p.scaleY)
        .translated(-p.anchorPoint.x * p.contentSize.width,
                    -p.anchorPoint.y * p.contentSize.height);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    for (const Node* p = links.parent; p; p = p->links.parent) {
        // The node's own transform applies first, then each ancestor's outwards, the same order
        // visit() uses.
        transform = transform.concat(p->nodeToParentTransform());
    }
    return transform;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    // The result is in the parent's space and covers this node's content size; children reaching
    // beyond it do not count.
    return nodeToParentTransform().applyToRect(Rect(Vec2::ZERO, placement.contentSize));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->links.parent) {
        if (!n->appearance.visible) return false;
    }
    return true;
}

void Node::visit(RenderContext& context, const AffineTransform& parentToWorld) {
    if (!appearance.visible) return;
    const AffineTransform world = nodeToParentTransform().concat(parentToWorld);
    // The live list is walked, without the copy and retains of forEachCurrentChild(), so drawing
    // must not add or remove nodes.
    const std::vector<Node*>& children = links.children;
    std::size_t i = 0;
    // Children with negative z draw behind this node, the rest in front: with z -1, 0 and 3, the
    // first is visited before draw() and the others after.
    for (; i < children.size() && children[i]->links.zOrder < 0; ++i) {
        children[i]->visit(context, world);
    }
    // Set only now, because the children visited above have put their own transforms into the same
    // context.
    context.setTransform(world);
    draw(context);
    for (; i < children.size(); ++i) children[i]->visit(context, world);
}

void Node::draw(RenderContext&) {}

}  // namespace engine
