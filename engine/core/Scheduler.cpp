/*
 * Runs per-frame updates and keyed timers from a single update(dt) call, updates first. While
 * `updating` is set, the two running lists keep their size: removals only mark entries and
 * additions wait in `pending`, until compact() applies both at the end. Callbacks may therefore
 * schedule and unschedule freely, but must not call update() themselves, as the inner call would
 * compact the lists under the outer loop.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

namespace {
// Keeps a target alive while one of its callbacks runs.
class RetainScope {
public:
    // The target may be null. Scheduling itself retains nothing in this code, so a target has to
    // be unscheduled before it dies.
    explicit RetainScope(Ref* target) : held(target) {
        if (held) held->retain();
    }
    ~RetainScope() {
        if (held) held->release();
    }
    RetainScope(const RetainScope&) = delete;
    RetainScope& operator=(const RetainScope&) = delete;

private:
    Ref* held;
};
}  // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority, bool paused) {
    // A target has at most one live update, so scheduling again replaces the old one.
    unscheduleUpdate(target);
    Entry entry;
    entry.target = target;
    entry.callback = std::move(callback);
    entry.priority = priority;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    // An empty key is what marks an entry as a per-frame update, so timers need a non-empty one.
    removeWhere([target](const Entry& e) { return e.target == target && e.key.empty(); });
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return anyLive([target](const Entry& e) { return e.target == target && e.key.empty(); });
}

void Scheduler::schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned int repeat, float delay, bool paused) {
    unschedule(target, key);
    Entry entry;
    entry.target = target;
    entry.key = key;
    entry.callback = std::move(callback);
    entry.interval = std::max(0.0f, interval);
    entry.delay = std::max(0.0f, delay);
    // Counts the calls after the first: 0 gives one call and 2 gives three.
    entry.remaining = repeat;
    entry.paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(const Ref* target, const std::string& key) {
    removeWhere([target, &key](const Entry& e) { return e.target == target && e.key == key; });
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return anyLive([target, &key](const Entry& e) { return e.target == target && e.key == key; });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    removeWhere([target](const Entry& e) { return e.target == target; });
}

void Scheduler::unscheduleAll() {
    removeWhere([](const Entry&) { return true; });
}

void Scheduler::pauseTarget(const Ref* target) { setPaused(target, true); }

void Scheduler::resumeTarget(const Ref* target) { setPaused(target, false); }

void Scheduler::update(float dt) {
    updating = true;
    // Indexes, not iterators: callbacks only mark entries, and new ones wait in `pending`.
    for (std::size_t i = 0; i < updates.size(); ++i) runUpdate(updates[i], dt);
    for (std::size_t i = 0; i < selectors.size(); ++i) runSelector(selectors[i], dt);
    updating = false;
    compact();
}

void Scheduler::add(Entry entry) {
    // Numbered even when it has to wait, so updates of equal priority run in the order they were
    // scheduled.
    entry.order = nextOrder++;
    if (updating) {
        pending.push_back(std::move(entry));
    } else if (entry.key.empty()) {
        insertSorted(std::move(entry));
    } else {
        selectors.push_back(std::move(entry));
    }
}

void Scheduler::insertSorted(Entry entry) {
    const auto before = [](const Entry& a, const Entry& b) {
        // Lower priorities run first: -1, then 0, then 5.
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    };
    // std::move is only a cast here, so the search still sees an intact entry whichever argument
    // is evaluated first.
    updates.insert(std::upper_bound(updates.begin(), updates.end(), entry, before),
                   std::move(entry));
}

void Scheduler::removeWhere(const std::function<bool(const Entry&)>& matches) {
    for (auto* list : {&updates, &selectors, &pending}) {
        for (Entry& e : *list) {
            if (matches(e)) e.removed = true;
        }
    }
    // During a frame the marks are enough, as the run and lookup methods skip marked entries.
    if (!updating) compact();
}

bool Scheduler::anyLive(const std::function<bool(const Entry&)>& matches) const {
    for (const auto* list : {&updates, &selectors, &pending}) {
        for (const Entry& e : *list) {
            if (!e.removed && matches(e)) return true;
        }
    }
    return false;
}

// Affects only entries that exist now; one scheduled later follows its own `paused` argument.
void Scheduler::setPaused(const Ref* target, bool paused) {
    for (auto* list : {&updates, &selectors, &pending}) {
        for (Entry& e : *list) {
            if (e.target == target) e.paused = paused;
        }
    }
}

void Scheduler::runUpdate(Entry& entry, float dt) {
    if (entry.removed || entry.paused) return;
    RetainScope keep(entry.target);
    entry.callback(dt);
}

void Scheduler::runSelector(Entry& entry, float dt) {
    // Returning before the addition below means that a paused timer's clock stands still.
    if (entry.removed || entry.paused) return;
    entry.elapsed += dt;
    // A delay replaces the first interval: delay 1 and interval 0.5 fire at 1, 1.5 and 2 seconds
    // if frames land exactly there.
    const float due = entry.firstCallDone || entry.delay <= 0.0f ? entry.interval : entry.delay;
    if (entry.elapsed < due) return;
    const auto elapsed = static_cast<float>(entry.elapsed);
    // The excess is not carried over, and there is at most one call per frame. With interval 0.5
    // and frames of 0.3, each call comes after 0.6 and receives 0.6.
    entry.elapsed = 0.0;
    // The first call is not counted, and an endless timer is never decremented, so it cannot reach
    // 0.
    if (entry.firstCallDone && entry.remaining != kRepeatForever) --entry.remaining;
    entry.firstCallDone = true;
    const bool last = entry.remaining == 0;
    // Marked before the call, so that the callback already sees itself unscheduled. The
    // function itself stays alive until compaction after the frame.
    if (last) entry.removed = true;
    RetainScope keep(entry.target);
    entry.callback(elapsed);
}

void Scheduler::compact() {
    const auto removed = [](const Entry& e) { return e.removed; };
    updates.erase(std::remove_if(updates.begin(), updates.end(), removed), updates.end());
    selectors.erase(std::remove_if(selectors.begin(), selectors.end(), removed), selectors.end());
    std::vector<Entry> arrived;
    arrived.swap(pending);
    for (Entry& e : arrived) {
        // Scheduled and unscheduled within the same frame, so it never runs.
        if (e.removed) continue;
        if (e.key.empty()) {
            insertSorted(std::move(e));
        } else {
            selectors.push_back(std::move(e));
        }
    }
}

}  // namespace engine
