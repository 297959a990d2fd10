#pragma once

// The trajectory kinds (`OB_Trajectory`), named where a kind has a rule or a place of its own;
// kind 0, and any kind its orientation does not know, stands still where it was created. The
// enemy flies them; the configuration checker and the makers' path pictures judge and draw
// them from the same names.
namespace TrajectoryKind {

enum Kind : int {
    kLastEdge = 5,  // kinds 1 to 5 come in from an edge, in both orientations
    kBossEntry = 6,
    kStanding = 7,
    kHoming = 15,
    kLastFired = 16,  // kinds 7 to 16 start where their shooter puts them
    kDipFromTop = 17,
    kDipFromBottom = 18,
    kGrabber = 19,
    kBossEntryHigh = 20,
};

constexpr int kFirst = 1;
constexpr int kLandscapeLast = kBossEntryHigh;  // landscape knows kinds 1 to 20
constexpr int kPortraitLast = kStanding;        // portrait only 1 to 7

// Kinds that start from a point their shooter gives: without one they start at the origin.
constexpr bool startsAtAGivenPlace(int kind) {
    return (kind >= kStanding && kind <= kLastFired) || kind == kGrabber;
}

}  // namespace TrajectoryKind
