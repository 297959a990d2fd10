/*
 * Checks that the trajectory kinds of obstacles, bosses and projectiles suit whoever spawns them.
 * The sets and small predicates group the kinds by what they need, and kAttacks ties each
 * projectile type to the predicate its attack calls for. The tests read the path, and for
 * projectiles the lifetime too, from each entry and put them through these rules.
 */
#include <algorithm>
#include <set>

#include "config_fixture.h"

using engine::PlistDictionary;

namespace {
// Trajectory kinds by what they need from whoever spawns them.
const std::set<int> kSelfPlaced{1, 2, 3, 4, 5, 17, 18};  // choose their own start
constexpr int kStanding = 7;
constexpr int kHoming = 15;
constexpr int kGrabber = 19;
// Kinds whose own frame rule replaces "expire the frame after the parent dies".
const std::set<int> kOwnFrameRule{15, 17, 18, 19};
const std::set<int> kBossPaths{6, 20};

// The range includes kHoming (15). The unused lifetime keeps the signature that Attack::fits
// requires.
bool fliesOnFromThePoint(int path, double) { return path >= 8 && path <= 16; }
bool aimedAtTheDestination(int path, double life) {
    // Leaves paths 8 to 14 and 16, since a homing projectile picks its own aim.
    return fliesOnFromThePoint(path, life) && path != kHoming;
}
// A standing projectile does not fly off, so a lifetime above 0 is required of it.
bool standsForAWhile(int path, double life) { return path == kStanding && life > 0; }
bool grabs(int path, double) { return path == kGrabber; }
bool goesWithItsParent(int path, double life) {
    // Of the self-placed kinds, 17 and 18 drop out for their own frame rule, which leaves paths 1
    // to 5, again with a lifetime above 0.
    return kSelfPlaced.count(path) && !kOwnFrameRule.count(path) && life > 0;
}

// What each boss attack needs from the projectile kind it fires (type n is entry n - 1).
struct Attack {
    std::size_t projectileType;
    const char* what;
    bool (*fits)(int path, double lifeSeconds);
};

const Attack kAttacks[] = {
    {1, "ShipShot, from the Ship's centre", fliesOnFromThePoint},
    {2, "ShipMainShot, from the Ship's centre", fliesOnFromThePoint},
    {3, "SerpentShot, from the Serpent's mouth", fliesOnFromThePoint},
    {4, "TidalWave, five from Neptune's line", fliesOnFromThePoint},
    {5, "NeptuneShot, standing beside Neptune", standsForAWhile},
    {6, "NeptuneTwinShot, from Neptune's corners", fliesOnFromThePoint},
    {7, "KrakenVolleyA, fired from (0,0), gone when the Kraken dies", goesWithItsParent},
    {8, "SerpentSpread, aimed at a destination", aimedAtTheDestination},
    {9, "KrakenShot, the grabber", grabs},
    {10, "KrakenVolleyB, fired from (0,0), gone when the Kraken dies", goesWithItsParent},
};

class Opponents : public ConfiguredContent {};
}  // namespace

TEST_F(Opponents, ObstaclesChooseTheirStartAndFlyEveryKindOfPath) {
    // Checked both ways: each obstacle's path must be in kSelfPlaced, and each of its seven paths
    // must occur, so fewer than seven obstacles cannot pass.
    std::set<int> paths;
    for (const PlistDictionary* obstacle : entriesOfSection("GFO_Obstacles")) {
        const int path = intAt(*obstacle, "OB_Trajectory");
        paths.insert(path);
        EXPECT_TRUE(kSelfPlaced.count(path))
            << describe(*obstacle) << ": path " << path << " needs a start point";
    }
    for (int path : kSelfPlaced)
        EXPECT_TRUE(paths.count(path)) << "no obstacle flies path " << path;
}

TEST_F(Opponents, ObstaclesIncludeSceneryAnIndestructibleOneAndVariedLooks) {
    const auto obstacles = entriesOfSection("GFO_Obstacles");
    // The parameter is a plain function pointer, so the lambdas passed in must capture nothing.
    // Without obstacles the answer is false and the checks fail.
    const auto any = [&](bool (*holds)(const PlistDictionary&)) {
        return std::any_of(obstacles.begin(), obstacles.end(),
                           [&](const PlistDictionary* obstacle) { return holds(*obstacle); });
    };
    EXPECT_TRUE(any([](const PlistDictionary& o) { return intAt(o, "OB_DestroyCharacter") == 0; }))
        << "no scenery obstacle (OB_DestroyCharacter 0)";
    EXPECT_TRUE(any([](const PlistDictionary& o) { return realAt(o, "OB_Health") >= 100000; }))
        << "no indestructible obstacle (OB_Health 100000)";
    for (const char* flag : {"OB_AnimateRotation", "OB_RandomizeRotation", "OB_RandomizeScale"}) {
        // Values are reduced to zero or not zero, so 1 and 2 count as the same; a size of 2 means
        // that both cases occur.
        std::set<bool> values;
        for (const PlistDictionary* obstacle : obstacles)
            values.insert(intAt(*obstacle, flag) != 0);
        EXPECT_EQ(values.size(), 2u) << flag << " is the same for every obstacle";
    }
}

TEST_F(Opponents, FourBossesOneOfEachKindThatCanBeShot) {
    const auto bosses = entriesOfSection("GFO_Bosses");
    EXPECT_EQ(bosses.size(), 4u);
    std::vector<int> types;
    for (const PlistDictionary* boss : bosses) {
        types.push_back(intAt(*boss, "OB_BossType"));
        const int path = intAt(*boss, "OB_Trajectory");
        EXPECT_TRUE(kBossPaths.count(path))
            << describe(*boss) << ": path " << path << " is not a boss path";
        EXPECT_NE(intAt(*boss, "OB_DestroyCharacter"), 0) << describe(*boss) << " cannot be shot";
    }
    // Sorting makes the order of the bosses irrelevant while a repeated or absent type still
    // shows: 1, 2, 2, 4 fails.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4})) << "OB_BossType 1 to 4, once each";
}

TEST_F(Opponents, ProjectilesServeEveryBossAttack) {
    const auto projectiles = entriesOfSection("GFO_Projectiles");
    EXPECT_GE(projectiles.size(), 10u);
    for (const Attack& attack : kAttacks) {
        // The size check above does not stop the test, so a short section has to be kept from
        // being indexed past its end.
        if (attack.projectileType > projectiles.size()) continue;
        const PlistDictionary& kind = *projectiles[attack.projectileType - 1];
        const int path = intAt(kind, "OB_Trajectory");
        EXPECT_TRUE(attack.fits(path, realAt(kind, "OB_LifeSeconds")))
            << describe(kind) << " (" << attack.what << "): path " << path << " or lifetime \""
            << textAt(kind, "OB_LifeSeconds") << "\" does not fit";
    }
}
