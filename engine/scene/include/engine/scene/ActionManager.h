#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, stepped once per frame by the director before the
// scheduler's callbacks. Actions are retained while they run; a target is retained while its
// actions step, so an action may remove its own node.
class ActionManager {
public:
    // The process's action manager, which the director steps and nodes run actions on.
    static ActionManager& shared();

    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target at once; it steps from the next frame on, while the
    // target is not paused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Node* target;
        Action* action;
        bool paused;
        bool removed;
    };

    void retire(Entry& entry);
    void compact();

    std::vector<Entry> entries;
    std::vector<Entry> pending;  // added while stepping
    bool updating = false;
};

}  // namespace engine
