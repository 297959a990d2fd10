#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Calls per-frame updates and timed selectors. Targets are identified by pointer and are
// retained only while one of their callbacks runs, so a callback may remove its own node.
//
// Order within a frame: updates by priority (lower first), equal priorities in the order
// they were scheduled; then selectors in the order they were scheduled. Anything scheduled
// during a frame starts with the next frame; anything unscheduled during a frame is not
// called again, not even later in the same frame.
//
// Selector timing, with t the time accumulated (from the frames' dt) since the selector was
// scheduled or last fired, counted only while its target is not paused:
// - the first call comes in the first frame in which t >= delay when delay > 0, otherwise
//   in the first frame in which t >= interval (interval 0: every frame);
// - every later call comes in the first frame in which t >= interval;
// - a call receives t as its dt and sets t back to 0; a frame makes at most one call;
// - `repeat` counts the calls after the first: 0 fires once, kRepeatForever never stops.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    // The process's scheduler, which the director steps and nodes schedule on.
    static Scheduler& shared();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // One update per target; scheduling again replaces the earlier one.
    void scheduleUpdate(Ref* target, Callback callback, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Selectors are named by `key` per target; scheduling a key again replaces it (its time
    // starts again from 0).
    void schedule(Ref* target, const std::string& key, Callback callback, float interval,
                  unsigned int repeat, float delay, bool paused);
    void unschedule(const Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;

    // The target's update and all its selectors.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // A paused target's callbacks neither run nor accumulate time.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    void update(float dt);

private:
    struct Entry {
        Ref* target = nullptr;
        std::string key;  // empty for the per-frame update
        Callback callback;
        int priority = 0;
        std::uint64_t order = 0;
        float interval = 0.0f;
        float delay = 0.0f;
        unsigned int remaining = 0;  // calls still due after the next one
        double elapsed = 0.0;
        bool firstCallDone = false;
        bool paused = false;
        bool removed = false;
    };

    void add(Entry entry);
    void insertSorted(Entry entry);
    void removeWhere(const std::function<bool(const Entry&)>& matches);
    bool anyLive(const std::function<bool(const Entry&)>& matches) const;
    void setPaused(const Ref* target, bool paused);
    void runUpdate(Entry& entry, float dt);
    void runSelector(Entry& entry, float dt);
    void compact();

    std::vector<Entry> updates;    // sorted by priority, then order
    std::vector<Entry> selectors;  // in order of scheduling
    std::vector<Entry> pending;    // scheduled during update()
    std::uint64_t nextOrder = 0;
    bool updating = false;
};

}  // namespace engine
