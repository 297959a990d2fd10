/*
 * Holds the tables of number ranges and tests configuration values against them. In a table where
 * a key has two ranges, the error range stands before the narrower warning range; check() walks
 * the table in order and drops a key after its first failure, so a value bad enough for an error
 * is not reported again as a warning. Values that pass every range leave no trace, and failures go
 * to the inspector with the reason stored in the range. Layout positions take a separate path,
 * because one text there holds two numbers.
 */
#include "Classes/checker/ConfigRanges.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/files/TextConversions.h"

using engine::PlistDictionary;
using engine::PlistValue;
using Severity = ConfigReport::Severity;

namespace {
// An upper bound this large means there is none: rangeText() then names the lower bound alone.
constexpr double kNoBound = 1e300;
// The coin balance is a float: it counts every whole coin exactly up to 2^24.
constexpr double kExactCoins = 16777216.0;
// Design width 480 points at 60 frames a second: faster than this crosses it in one frame.
constexpr double kScreenPerFrame = 480.0 * 60.0;
}  // namespace

namespace ConfigRanges {

// 480 x 60 / 10 gives an error bound of 2,880. A speed of 3,000 is an error, 150 passes that range
// and fails the next as a warning, and 50 passes both.
const std::vector<NumberRange> kGame = {
    {"GFB_BackGround_speed", false, -kScreenPerFrame / 10, kScreenPerFrame / 10, Severity::Error,
     "at speed x 10 points a second the back layer jumps a whole screen each frame"},
    {"GFB_BackGround_speed", false, 0, 100, Severity::Warning,
     "the back layer scrolls backwards (below 0) or faster than 1,000 points a second"},
    {"GFB_MidGround_speed", false, -kScreenPerFrame / 10, kScreenPerFrame / 10, Severity::Error,
     "at speed x 10 points a second the middle layer jumps a whole screen each frame"},
    {"GFB_MidGround_speed", false, 0, 100, Severity::Warning,
     "the middle layer scrolls backwards (below 0) or faster than 1,000 points a second"},
};

const std::vector<NumberRange> kCharacter = {
    {"CH_MainCharacter-XSpeed", false, -320, 320, Severity::Error,
     "a finger's move of one point carries the character across the screen, so it sticks to "
     "the edges"},
    {"CH_MainCharacter-XSpeed", false, 0.1, 20, Severity::Warning,
     "sideways steering is reversed, frozen (0.1 and below) or overshoots wildly (above 20)"},
    {"CH_MainCharacter-YSpeed", false, -320, 320, Severity::Error,
     "a finger's move of one point carries the character across the screen, so it sticks to "
     "the edges"},
    {"CH_MainCharacter-YSpeed", false, 0.1, 20, Severity::Warning,
     "up and down steering is reversed, frozen (0.1 and below) or overshoots wildly (above 20)"},
    {"CH_Price", true, 0, kExactCoins, Severity::Warning,
     "below 0 the character is free; above 16,777,216 the coin balance cannot count to it "
     "exactly"},
};

// The upper error bound is (28,800 - 50) / 50 = 575, and 575 x 50 + 50 is 28,800 points a second,
// one screen width per frame. Bounds are inclusive, so OB_Health starts at 1e-6 rather than 0 to
// make a health of exactly 0 fail.
const std::vector<NumberRange> kEnemy = {
    {"OB_BaseSpeed", false, -1, (kScreenPerFrame - 50) / 50, Severity::Error,
     "at base x 50 + 50 points a second it moves away from the screen (below -1) or crosses "
     "it within one frame (above 575), so it is never seen"},
    {"OB_BaseSpeed", false, 0, 20, Severity::Warning,
     "it crawls (below 0) or crosses the screen in under half a second (above 20)"},
    {"OB_Health", false, 1e-6, kNoBound, Severity::Warning,
     "with no hit points the first hit destroys it, as with 1"},
};

const std::vector<NumberRange> kBoss = {
    {"OB_MainAttackPercent", true, -1, 100, Severity::Warning,
     "a percentage: below -1 it acts as -1 (never the main attack), above 100 as 99 (always)"},
};

const std::vector<NumberRange> kProjectile = {
    {"OB_LifeSeconds", false, 0, kNoBound, Severity::Warning,
     "a negative life acts as 0: the projectile lives until it leaves the screen"},
};

const std::vector<NumberRange> kCoin = {
    {"OC_Reward", true, 1, kExactCoins, Severity::Warning,
     "a coin worth 0 or less earns nothing or takes coins away; above 16,777,216 the balance "
     "cannot count it exactly"},
    {"OC_ComingRatio", true, 1, 600, Severity::Warning,
     "seconds between two such coins, read as a whole number: below 1 the kind never appears, "
     "above 600 hardly ever"},
};

// Applied to both coordinates by checkPosition(), which is handed the value, so the key here is
// not looked up.
const NumberRange kLayoutFraction = {"GUI_Position",
                                     false,
                                     0,
                                     1,
                                     Severity::Warning,
                                     "a fraction of the screen: the item's anchor lies off it"};

namespace {
// Both bounds belong to the range. NaN needs its own test because every comparison with it is
// false, so it would otherwise count as inside.
bool outside(double value, const NumberRange& range) {
    return std::isnan(value) || value < range.least || value > range.most;
}

std::string rangeText(const NumberRange& range) {
    const std::string least = engine::textFromDouble(range.least);
    if (range.most >= kNoBound) return "below " + least;
    return "outside " + least + " to " + engine::textFromDouble(range.most);
}

// Quotes the value as it is written in the file, not the number parsed from it.
void report(ConfigInspector& inspect, const PlistValue& at, const NumberRange& range) {
    const std::string what = "\"" + at.text() + "\" is " + rangeText(range) + ": " + range.outside;
    if (range.severity == Severity::Error) {
        inspect.error(at, what);
    } else {
        inspect.warning(at, what);
    }
}
}  // namespace

// With OB_BaseSpeed at 600 the error range fails and the warning range is skipped; at 30 the error
// range passes and the warning range reports it.
void check(ConfigInspector& inspect, const PlistDictionary& in,
           const std::vector<NumberRange>& ranges) {
    std::set<std::string> reported;
    for (const NumberRange& range : ranges) {
        const PlistValue* value = in.objectForKey(range.key);
        if (!value || value->kind() != PlistValue::Kind::Text || reported.count(range.key))
            continue;
        const double number = range.integer ? value->intValue() : value->doubleValue();
        if (!outside(number, range)) continue;
        report(inspect, *value, range);
        // Entered only after a failure, so a value that passes the error range still meets the
        // warning range.
        reported.insert(range.key);
    }
}

// Text that does not parse as a point is passed over here. One report covers the position even
// when both coordinates are off the screen.
void checkPosition(ConfigInspector& inspect, const PlistValue& position) {
    const auto point = engine::parsePoint(position.text());
    if (point && (outside(point->x, kLayoutFraction) || outside(point->y, kLayoutFraction)))
        report(inspect, position, kLayoutFraction);
}

}  // namespace ConfigRanges
