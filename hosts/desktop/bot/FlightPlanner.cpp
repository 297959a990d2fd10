#include "hosts/desktop/bot/FlightPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace brinefall {

namespace {

using engine::Vec2;

// The field moves the character this share of the remaining way every frame.
constexpr float kSteeringStep = 0.2f;
constexpr int kHorizonFrames = 66;
constexpr int kSampleEvery = 3;
// Frames by which the character's body trails the character.
constexpr int kBodyTrailFrames = 2;
constexpr float kBulletSpeed = 600.0f;
// The gun fires every 15th frame at 60 frames a second.
constexpr float kSecondsPerShot = 0.25f;
// How long the character takes to settle in a new lane, and the slack the bot wants before
// something it shoots at would arrive.
constexpr float kSettleSeconds = 0.25f;
constexpr float kKillSlack = 0.35f;
constexpr float kNearMiss = 12.0f;
constexpr float kHitCost = 1000.0f;
constexpr float kNearMissCost = 30.0f;
constexpr float kBossLaneReward = 25.0f;
constexpr float kPreyLaneReward = 8.0f;
constexpr float kCoinReward = 6.0f;
constexpr float kCoinRewardPerValue = 2.0f;
constexpr float kTurnCost = 0.03f;
constexpr float kAwayFromHomeCost = 0.02f;
constexpr float kAwayFromMiddleCost = 0.01f;
constexpr float kLaneStep = 8.0f;
constexpr float kForwardLimitShare = 0.55f;
constexpr float kColumnShifts[] = {-30.0f, 0.0f, 50.0f, 110.0f};
// Planning is most of the bot's time. A way that nothing comes near stays clear for the next
// frame too, so a calm plan is held for that frame; while anything threatens the chosen way
// the bot plans every frame.
constexpr int kFramesPerCalmPlan = 2;

// One future physics step, `frames` from now: where the bodies are when it runs.
struct Prediction {
    float seconds;       // how far the other bodies have moved on by then
    int characterFrame;  // the character's body is where the character was after this frame
    float remaining;     // that frame's share of the way from start to target still to go
};

// Every one of the first steps, which the character's trailing body makes special, then every
// few frames.
std::vector<Prediction> samples(float frameSeconds) {
    std::vector<Prediction> out;
    for (int frame = 1; frame <= kHorizonFrames;
         frame += frame < kSampleEvery * 2 ? 1 : kSampleEvery) {
        const int characterFrame = frame - kBodyTrailFrames - 1;
        out.push_back(
            {(frame - 1) * frameSeconds, characterFrame,
             std::pow(1.0f - kSteeringStep, static_cast<float>(std::max(characterFrame, 0)))});
    }
    return out;
}

float urgency(float seconds) { return 1.0f / (1.0f + 1.5f * seconds); }

Vec2 clampTo(Vec2 point, Vec2 low, Vec2 high) {
    return Vec2(std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y));
}

float steerShare(float speed) { return speed == 0.0f ? 0.0f : 1.0f / speed; }

// The offset the field accepts for `target` (its end point stays on screen), and where that
// really sends the character.
Vec2 offsetFor(const FieldSnapshot& field, Vec2 target) {
    const Vec2 wanted((target.x - field.home.x) * steerShare(field.steeringSpeed.x),
                      (target.y - field.home.y) * steerShare(field.steeringSpeed.y));
    const Vec2 screen(field.screen.width, field.screen.height);
    return clampTo(field.home + wanted, Vec2(), screen) - field.home;
}

Vec2 reachedBy(const FieldSnapshot& field, Vec2 offset) {
    return Vec2(field.home.x + offset.x * field.steeringSpeed.x,
                field.home.y + offset.y * field.steeringSpeed.y);
}

Vec2 positionAt(const FieldSnapshot& field, Vec2 target, const Prediction& when) {
    if (when.characterFrame < 0) return field.bodyTrail[when.characterFrame + kBodyTrailFrames];
    return target + (field.character - target) * when.remaining;
}

// Larger than the sum of half sizes: apart. Negative on both axes: touching.
float separation(const SeenBox& box, Vec2 boxAt, Vec2 characterAt, Vec2 characterHalf) {
    const float gapX = std::fabs(boxAt.x - characterAt.x) - box.half.x - characterHalf.x;
    const float gapY = std::fabs(boxAt.y - characterAt.y) - box.half.y - characterHalf.y;
    return std::max(gapX, gapY);
}

Vec2 lowest(Vec2 a, Vec2 b) { return Vec2(std::min(a.x, b.x), std::min(a.y, b.y)); }
Vec2 highest(Vec2 a, Vec2 b) { return Vec2(std::max(a.x, b.x), std::max(a.y, b.y)); }

// Where a moving box is at every sample, and the box that all of those places cover.
struct Track {
    std::vector<Vec2> centres;
    Vec2 low;
    Vec2 high;
};

Track trackOf(const SeenBox& box, const std::vector<Prediction>& when) {
    Track track;
    track.centres.reserve(when.size());
    Vec2 low(INFINITY, INFINITY);
    Vec2 high(-INFINITY, -INFINITY);
    for (const Prediction& sample : when) {
        const Vec2 centre = box.centreAfter(sample.seconds);
        track.centres.push_back(centre);
        low = lowest(low, centre);
        high = highest(high, centre);
    }
    track.low = low - box.half;
    track.high = high + box.half;
    return track;
}

// The box the character covers on its way to `target`: it only closes in on the target, from
// where it and its trailing body are now.
struct Sweep {
    Vec2 low;
    Vec2 high;
};

Sweep sweepTo(const FieldSnapshot& field, Vec2 target) {
    const Vec2 ends[] = {target, field.character, field.bodyTrail[0], field.bodyTrail[1]};
    Sweep sweep{ends[0], ends[0]};
    for (Vec2 end : ends) {
        sweep.low = lowest(sweep.low, end);
        sweep.high = highest(sweep.high, end);
    }
    sweep.low = sweep.low - field.characterHalf;
    sweep.high = sweep.high + field.characterHalf;
    return sweep;
}

// Covers the rounding of the per-sample sums, so that a track this test calls clear really
// stays `gap` away from the character at every sample.
constexpr float kClearanceSlack = 1.0f;

bool staysClear(const Track& track, const Sweep& sweep, float gap) {
    const float apart = std::max(std::max(track.low.x - sweep.high.x, sweep.low.x - track.high.x),
                                 std::max(track.low.y - sweep.high.y, sweep.low.y - track.high.y));
    return apart >= gap + kClearanceSlack;
}

class LaneScore {
public:
    // Only what can come near `reach` (every place the character may be over the horizon) is
    // scored at all; each candidate then skips what stays clear of its own way.
    LaneScore(const FieldSnapshot& seen, float frameSeconds, const Sweep& reach)
        : field(seen), when(samples(frameSeconds)) {
        for (std::size_t i = 0; i < field.threats.size(); ++i) {
            Track track = trackOf(field.threats[i].box, when);
            if (!staysClear(track, reach, kNearMiss)) threats.push_back({i, std::move(track)});
        }
        for (std::size_t i = 0; i < field.coins.size(); ++i) {
            Track track = trackOf(field.coins[i].box, when);
            if (!staysClear(track, reach, 0.0f)) coins.push_back({i, std::move(track)});
        }
    }

    // `way` is the character's sweep to `target`. What the threats alone cost goes to
    // `threatened`.
    float cost(Vec2 target, const Sweep& way, const std::vector<bool>& shotDown,
               float& threatened) const {
        threatened = 0.0f;
        for (const Tracked& threat : threats) {
            if (shotDown[threat.index] || staysClear(threat.track, way, kNearMiss)) continue;
            threatened += danger(field.threats[threat.index].box, threat.track, target);
        }
        float total = threatened;
        for (const Tracked& coin : coins) {
            if (staysClear(coin.track, way, 0.0f)) continue;
            total -= pickup(field.coins[coin.index], coin.track, target);
        }
        return total;
    }

    // Which threats the bullets will have destroyed before they reach a character flying in
    // the lane of `target`; nearer ones take the bullets first. The answer is only valid until
    // the next call.
    const std::vector<bool>& shotDownIn(Vec2 target, float& reward) const {
        down.assign(field.threats.size(), false);
        ahead.clear();
        for (std::size_t i = 0; i < field.threats.size(); ++i) {
            const SeenThreat& threat = field.threats[i];
            const float dy = std::fabs(threat.box.centre.y - target.y);
            if (threat.shootable && threat.box.centre.x > target.x && dy < threat.box.half.y) {
                ahead.push_back(i);
            }
        }
        std::sort(ahead.begin(), ahead.end(), [this](std::size_t a, std::size_t b) {
            return field.threats[a].box.centre.x < field.threats[b].box.centre.x;
        });
        reward = 0.0f;
        float busy = kSettleSeconds;
        for (std::size_t i : ahead) {
            const SeenThreat& threat = field.threats[i];
            const float distance = threat.box.centre.x - threat.box.half.x - target.x;
            busy += std::ceil(threat.health) * kSecondsPerShot;
            const float closing = std::max(-threat.box.velocity.x, 1.0f);
            const float arrival = distance / closing;
            const float killedAt = busy + std::max(distance, 0.0f) / kBulletSpeed;
            const float dy = std::fabs(threat.box.centre.y - target.y);
            if (threat.boss) {
                reward += kBossLaneReward * (1.0f - dy / threat.box.half.y);
                continue;
            }
            // Only what stays in the lane until the bullets arrive is brought down there.
            const float drift = dy + std::fabs(threat.box.velocity.y) * killedAt;
            if (drift < threat.box.half.y && killedAt + kKillSlack < arrival) {
                down[i] = true;
                reward += kPreyLaneReward;
            }
        }
        return down;
    }

private:
    struct Tracked {
        std::size_t index;
        Track track;
    };

    float danger(const SeenBox& box, const Track& track, Vec2 target) const {
        float total = 0.0f;
        for (std::size_t i = 0; i < when.size(); ++i) {
            const float apart = separation(box, track.centres[i],
                                           positionAt(field, target, when[i]), field.characterHalf);
            if (apart < 0.0f) return total + kHitCost * urgency(when[i].seconds);
            if (apart < kNearMiss) {
                total += kNearMissCost * (1.0f - apart / kNearMiss) * urgency(when[i].seconds);
            }
        }
        return total;
    }

    float pickup(const SeenCoin& coin, const Track& track, Vec2 target) const {
        for (std::size_t i = 0; i < when.size(); ++i) {
            const float apart = separation(coin.box, track.centres[i],
                                           positionAt(field, target, when[i]), field.characterHalf);
            if (apart < 0.0f) {
                return (kCoinReward + kCoinRewardPerValue * coin.reward) * urgency(when[i].seconds);
            }
        }
        return 0.0f;
    }

    const FieldSnapshot& field;
    std::vector<Prediction> when;
    std::vector<Tracked> threats;
    std::vector<Tracked> coins;
    // Reused by every candidate of a frame.
    mutable std::vector<bool> down;
    mutable std::vector<std::size_t> ahead;
};

std::vector<Vec2> candidateTargets(const FieldSnapshot& field, Vec2 lastTarget, bool hasLast) {
    const Vec2 low = field.characterHalf + Vec2(2.0f, 4.0f);
    const Vec2 high(field.screen.width * kForwardLimitShare,
                    field.screen.height - field.characterHalf.y - 4.0f);
    std::vector<Vec2> out;
    for (float shift : kColumnShifts) {
        const float x = std::clamp(field.home.x + shift, low.x, high.x);
        for (float y = low.y; y <= high.y; y += kLaneStep) out.emplace_back(x, y);
        out.emplace_back(x, std::clamp(field.character.y, low.y, high.y));
    }
    if (hasLast) out.push_back(clampTo(lastTarget, low, high));
    return out;
}

}  // namespace

Vec2 FlightPlanner::chooseSteerOffset(const FieldSnapshot& field, float frameSeconds) {
    if (hasTarget && calmFramesLeft > 0) {
        --calmFramesLeft;
        return heldOffset;
    }
    struct Candidate {
        Vec2 offset;
        Vec2 target;
        Sweep way;
    };
    std::vector<Candidate> candidates;
    Sweep reach = sweepTo(field, field.character);
    for (const Vec2& wanted : candidateTargets(field, lastTarget, hasTarget)) {
        const Vec2 offset = offsetFor(field, wanted);
        const Vec2 target = reachedBy(field, offset);
        const Sweep way = sweepTo(field, target);
        candidates.push_back({offset, target, way});
        reach.low = lowest(reach.low, way.low);
        reach.high = highest(reach.high, way.high);
    }
    const LaneScore score(field, frameSeconds, reach);
    Vec2 bestOffset = field.steerOffset;
    Vec2 bestTarget = field.character;
    float bestCost = INFINITY;
    float bestThreatened = 0.0f;
    for (const Candidate& candidate : candidates) {
        const Vec2 target = candidate.target;
        float laneReward = 0.0f;
        float threatened = 0.0f;
        const std::vector<bool>& shotDown = score.shotDownIn(target, laneReward);
        float cost = score.cost(target, candidate.way, shotDown, threatened) - laneReward;
        cost += kAwayFromHomeCost * std::fabs(target.x - field.home.x);
        cost += kAwayFromMiddleCost * std::fabs(target.y - field.screen.height / 2);
        if (hasTarget) cost += kTurnCost * target.distance(lastTarget);
        if (cost < bestCost) {
            bestCost = cost;
            bestThreatened = threatened;
            bestOffset = candidate.offset;
            bestTarget = target;
        }
    }
    lastTarget = bestTarget;
    hasTarget = true;
    heldOffset = bestOffset;
    calmFramesLeft = bestThreatened == 0.0f ? kFramesPerCalmPlan - 1 : 0;
    return bestOffset;
}

}  // namespace brinefall
