#pragma once

#include <algorithm>
#include <array>

// A fixed ring of the most recent actors of one kind, newest in slot 0. The ring retains
// what it holds; empty slots hold null.
template <typename Actor>
class ActorRing {
public:
    static constexpr int kSlots = 32;

    ActorRing() = default;
    ActorRing(const ActorRing&) = delete;
    ActorRing& operator=(const ActorRing&) = delete;
    ~ActorRing() {
        for (Actor*& actor : slots) release(actor);
    }

    Actor* operator[](int slot) const { return slots[slot]; }
    int occupiedCount() const {
        int count = 0;
        for (Actor* actor : slots) count += actor ? 1 : 0;
        return count;
    }

    // `evict(oldest)` runs on the actor in the last slot, if any, and the ring lets it go
    // before `make()` creates the new actor; the others move up one slot and the new one takes
    // slot 0. Answers the new actor, or null (storing nothing) when `make` made none.
    template <typename Evict, typename Make>
    Actor* add(Evict evict, Make make) {
        if (Actor* oldest = slots[kSlots - 1]) {
            evict(oldest);
            release(slots[kSlots - 1]);
        }
        Actor* actor = make();
        if (!actor) return nullptr;
        for (int slot = kSlots - 1; slot > 0; --slot) slots[slot] = slots[slot - 1];
        actor->retain();
        slots[0] = actor;
        return actor;
    }

    // `drop(actor)` runs on every occupied slot before it is emptied.
    template <typename Drop>
    void clear(Drop drop) {
        for (Actor*& actor : slots) {
            if (!actor) continue;
            drop(actor);
            release(actor);
        }
    }

    // Empties every slot holding `actor`.
    void forget(const Actor* actor) {
        for (Actor*& held : slots) {
            if (actor && held == actor) release(held);
        }
    }

    bool holds(const Actor* actor) const {
        return actor && std::find(slots.begin(), slots.end(), actor) != slots.end();
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (Actor* actor : slots) {
            if (actor) visit(actor);
        }
    }

private:
    static void release(Actor*& actor) {
        if (!actor) return;
        Actor* held = actor;
        actor = nullptr;
        held->release();
    }

    std::array<Actor*, kSlots> slots{};
};
