#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/field/ActorRing.h"

namespace {

// Stands in for an actor: the ring only retains and releases what it holds.
struct Piece {
    int id = 0;
    int holds = 0;
    void retain() { ++holds; }
    void release() { --holds; }
};

// A full ring gives up its oldest actor before the new one is made, so the field never holds
// 33 bodies at once; a maker that makes nothing stores nothing.
TEST(ActorRingTest, TheOldestLeavesBeforeTheNewestIsMade) {
    ActorRing<Piece> ring;
    std::vector<Piece> pieces(ActorRing<Piece>::kSlots + 1);
    std::vector<std::string> calls;
    const auto evict = [&](Piece* oldest) {
        calls.push_back("evict " + std::to_string(oldest->id));
    };
    for (int i = 0; i < ActorRing<Piece>::kSlots; ++i) {
        pieces[i].id = i;
        ring.add(evict, [&] { return &pieces[i]; });
    }
    ASSERT_TRUE(calls.empty());

    Piece& newest = pieces.back();
    newest.id = ActorRing<Piece>::kSlots;
    const auto make = [&] {
        calls.push_back("make, oldest held " + std::to_string(pieces[0].holds));
        return &newest;
    };
    EXPECT_EQ(ring.add(evict, make), &newest);
    EXPECT_EQ(calls, (std::vector<std::string>{"evict 0", "make, oldest held 0"}));
    EXPECT_EQ(ring[0], &newest);
    EXPECT_EQ(ring[ActorRing<Piece>::kSlots - 1], &pieces[1]);

    EXPECT_EQ(ring.add(evict, [] { return static_cast<Piece*>(nullptr); }), nullptr);
    EXPECT_EQ(ring[0], &newest) << "nothing moved for an actor that was not made";
    EXPECT_EQ(ring.occupiedCount(), ActorRing<Piece>::kSlots - 1);
    ring.clear([](Piece*) {});
    for (const Piece& piece : pieces) EXPECT_EQ(piece.holds, 0) << piece.id;
}

}  // namespace
