/*
 * Steps the actions of nodes on each update, holding a reference to each action from addAction()
 * until it is retired and compacted. While update() walks `entries`, removals only mark an entry
 * and new actions go to `pending`, so the vector neither moves nor changes length under the walk.
 * compact() then erases the marked entries and takes in the waiting ones.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

ActionManager::~ActionManager() {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) entry.action->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    // The target is kept as a bare pointer, not retained: a node that dies takes its own entries
    // out.
    action->startWithTarget(target);
    (updating ? pending : entries).push_back({target, action, paused, false});
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.action == action && !entry.removed) retire(entry);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target && !entry.removed) retire(entry);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (!entry.removed) retire(entry);
        }
    }
    compact();
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    std::size_t count = 0;
    for (const auto* list : {&entries, &pending}) {
        // Paused and pending actions count as running; retired ones awaiting compact() do not.
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(),
                          [target](const Entry& e) { return e.target == target && !e.removed; }));
    }
    return count;
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto* list : {&entries, &pending}) {
        for (Entry& entry : *list) {
            if (entry.target == target) entry.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    updating = true;
    // Indexes: stepping only marks entries, and new ones wait in `pending`.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        // Checked at each entry's turn, since the step of an earlier one may have retired or
        // paused it.
        if (entry.removed || entry.paused) continue;
        Node* target = entry.target;
        // A step may drop the last other reference to the node. Its destructor then runs at the
        // release below, after the last use of `entry`.
        target->retain();
        entry.action->step(dt);
        if (!entry.removed && entry.action->isDone()) retire(entry);
        target->release();
    }
    updating = false;
    compact();
}

void ActionManager::retire(Entry& entry) {
    // Marked before stop(), so a removal made from inside stop() passes over this entry.
    entry.removed = true;
    entry.action->stop();
}

// Releases retired actions once nothing is stepping them.
void ActionManager::compact() {
    if (updating) return;
    std::vector<Entry> retired;
    const auto split = [&retired](std::vector<Entry>& list) {
        const auto end = std::stable_partition(list.begin(), list.end(),
                                               [](const Entry& e) { return !e.removed; });
        retired.insert(retired.end(), end, list.end());
        list.erase(end, list.end());
    };
    split(entries);
    split(pending);
    // Waiting actions go behind the older ones, which keeps stepping in order of arrival.
    entries.insert(entries.end(), pending.begin(), pending.end());
    pending.clear();
    // Last, since a release may destroy a node whose destructor comes back here.
    for (Entry& entry : retired) entry.action->release();
}

}  // namespace engine
