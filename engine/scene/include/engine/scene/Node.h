#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class RenderContext;

// The scene-graph element. A node has a place in its parent (position, anchor point, content
// size, scale, clockwise rotation), an appearance for its own drawing (colour, opacity,
// visibility), an identity (tag) and ordered children that it retains.
//
// Running: a node is running while it belongs to the director's running scene. Actions and
// schedules of a node that is not running are kept but paused; they start when it enters.
//
// Accessors carry get/set/is prefixes so that game subclasses can name their own fields and
// parameters `position`, `rotation`, `speed` without hiding them.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;

    // Called once by create(); subclasses chain to their base's init().
    virtual bool init();

    // Placement, in the parent's coordinates.
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return placement.position; }
    // Fractions of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return placement.anchorPoint; }
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return placement.contentSize; }
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScaleX() const { return placement.scaleX; }
    float getScaleY() const { return placement.scaleY; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return placement.rotation; }

    // Appearance of this node's own drawing; it does not cascade to children.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return appearance.color; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return appearance.opacity; }
    // An invisible node is not drawn, nor are its children, and its menus take no touches.
    void setVisible(bool visible);
    bool isVisible() const { return appearance.visible; }

    void setTag(int tag);
    int getTag() const { return links.tag; }

    // Children draw by z-order, equal z in the order they were added; negative z below the
    // parent's own drawing. Setting it on a child reorders it in its parent.
    void setZOrder(int zOrder);
    int getZOrder() const { return links.zOrder; }

    // The child is retained; adding to a running node makes it enter. A null child is
    // ignored with a log line; a child that already has a parent stops with an assertion.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // Removal releases the child. With cleanup its actions and schedules (and those of its
    // descendants) are dropped for good; without, they stay paused and resume if the node
    // is added again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child (in drawing order) with the tag, or null.
    Node* getChildByTag(int tag) const;
    // In drawing order.
    const std::vector<Node*>& getChildren() const { return links.children; }
    std::size_t getChildrenCount() const { return links.children.size(); }
    Node* getParent() const { return links.parent; }

    // Actions (run by the director's action manager, which retains them).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    // Per-frame update: calls update(dt) every frame, lower priorities first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Timed selectors; Scheduler.h gives the timing rules (interval, repeat, delay).
    void schedule(Scheduler::Callback callback, const std::string& key, float interval = 0.0f,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.0f);
    void scheduleOnce(Scheduler::Callback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // The per-frame update and every selector.
    void unscheduleAll();

    // Member-function selectors: schedule(&SplashScene::continueLoading, 0.1f, 0, 0.0f).
    // The member pointer itself is the key, so unschedule(&T::method) finds it again.
    template <typename T>
    void schedule(void (T::*selector)(float), float interval = 0.0f,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, selectorKey(selector),
                 interval, repeat, delay);
    }
    template <typename T>
    void schedule(void (T::*selector)(), float interval = 0.0f,
                  unsigned int repeat = Scheduler::kRepeatForever, float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule([self, selector](float) { (self->*selector)(); }, selectorKey(selector), interval,
                 repeat, delay);
    }
    template <typename Selector>
    void unscheduleSelector(Selector selector) {
        unschedule(selectorKey(selector));
    }

    // Running state. Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running; }
    // Drops this node's and its descendants' actions and schedules.
    virtual void cleanup();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Transforms. Node space: (0, 0) is the bottom-left of the content, the anchor point
    // sits at the position in the parent. World: the coordinates of the tree's root, which
    // for a running scene are points of the visible area.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's coordinates (axis-aligned hull when rotated).
    Rect boundingBox() const;
    // This node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Draws this node and its children in painter's order; `parentToWorld` places it.
    void visit(RenderContext& context, const AffineTransform& parentToWorld);
    // The node's own drawing, with context.transform() = this node's node-to-world.
    virtual void draw(RenderContext& context);

protected:
    Node();

private:
    struct Placement {
        Vec2 position;
        Vec2 anchorPoint;
        Size contentSize;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float rotation = 0.0f;
    };
    struct Appearance {
        Color3B color;
        uint8_t opacity = 255;
        bool visible = true;
    };
    struct Links {
        Node* parent = nullptr;
        std::vector<Node*> children;
        int zOrder = 0;
        std::uint64_t arrival = 0;
        int tag = kInvalidTag;
    };

    template <typename Selector>
    static std::string selectorKey(Selector selector) {
        unsigned char bytes[sizeof selector];
        std::memcpy(bytes, &selector, sizeof selector);
        static const char digits[] = "0123456789abcdef";
        std::string key = "member:";
        for (unsigned char byte : bytes) {
            key += digits[byte >> 4];
            key += digits[byte & 15];
        }
        return key;
    }

    void insertChild(Node* child);
    template <typename Visit>
    void forEachCurrentChild(Visit visit);

    Placement placement;
    Appearance appearance;
    Links links;
    bool running = false;
};

}  // namespace engine
