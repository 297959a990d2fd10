#pragma once

#include <vector>

#include "Classes/checker/ConfigInspector.h"
#include "Classes/checker/ConfigReport.h"
#include "engine/files/PropertyList.h"

// The numbers the configuration may hold and still make a game: for each key, the range
// that the rules of the game make sensible and what the game does with a value outside it.
// A key may have an error range (the game cannot be played) and a narrower warning range.
// The checker and its tests share these tables.
struct NumberRange {
    const char* key;
    bool integer;  // read as the game reads an integer (else as a real)
    double least;
    double most;
    ConfigReport::Severity severity;
    const char* outside;  // what the game does with a value outside [least, most]
};

namespace ConfigRanges {

extern const std::vector<NumberRange> kGame;        // the root of GameInfo.plist
extern const std::vector<NumberRange> kCharacter;   // each entry of GFO_Characters
extern const std::vector<NumberRange> kEnemy;       // obstacles, bosses and projectiles
extern const std::vector<NumberRange> kBoss;        // bosses only
extern const std::vector<NumberRange> kProjectile;  // projectiles only
extern const std::vector<NumberRange> kCoin;        // each entry of GFO_Coins
// Each coordinate of a GUI_Position, a fraction of the visible screen.
extern const NumberRange kLayoutFraction;

// The keys of `in` that `ranges` names, each reported once (its first range that fails);
// values that are absent or not numbers are left to the type checks.
void check(ConfigInspector& inspect, const engine::PlistDictionary& in,
           const std::vector<NumberRange>& ranges);
// A GUI_Position value whose coordinates lie outside the screen.
void checkPosition(ConfigInspector& inspect, const engine::PlistValue& position);

}  // namespace ConfigRanges
