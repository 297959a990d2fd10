/*
 * Checks the four lists of object kinds (coins, obstacles, bosses and projectiles) and the sprite
 * frames that belong to them. Each section takes the same path: the list must exist, its length
 * must suit the game, each kind is checked by itself, and then the frame lists are checked. Kinds
 * and frames live in different files and are joined only by index, so the number of kinds found in
 * one decides how many frame lists are expected in the other. After a failed check the rest still
 * runs, except where the missing value is needed to go on.
 */
#include "Classes/checker/ObjectSectionCheck.h"

#include <vector>

#include "Classes/checker/ConfigRanges.h"
#include "Classes/common/FixedText.h"
#include "Classes/config/BossPrefab.h"
#include "Classes/config/PrefabTables.h"
#include "Classes/config/ProjectileType.h"
#include "Classes/config/TrajectoryKind.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;
using Type = ConfigInspector::Type;

namespace {

// `section` is a Section cast to int, so these names, and those in kindNoun(), must stand in the
// order of that enum. It must be 0 to 3.
const char* sectionKey(int section) {
    static const char* const keys[] = {"GFO_Coins", "GFO_Obstacles", "GFO_Bosses",
                                       "GFO_Projectiles"};
    return keys[section];
}

const char* kindNoun(int section) {
    static const char* const nouns[] = {"coin", "obstacle", "boss", "projectile"};
    return nouns[section];
}

// Shared by obstacles, bosses and projectiles; what only one of them has is required in
// checkKind() or checkBoss(). The table is built on the first call and then reused.
const std::vector<ConfigInspector::KeyRule>& enemyKeys() {
    static const std::vector<ConfigInspector::KeyRule> keys = {
        {"OB_Trajectory", Type::Integer, "its path, and kind 0 stands still"},
        {"OB_DestroyCharacter", Type::Flag, "whether it can be shot and ends a run on contact"},
        {"OB_BaseSpeed", Type::Real, "its speed"},
        {"OB_ComingRatio", Type::Real, "a value the game reads but does not use"},
        {"OB_RandomizeRotation", Type::Flag, "its random start rotation"},
        {"OB_AnimateRotation", Type::Flag, "its spin"},
        {"OB_Animated", Type::Flag, "a value the game reads but does not use"},
        {"OB_RandomizeScale", Type::Flag, "its random scale"},
        {"OB_Health", Type::Real, "its hit points, so the first hit destroys it"},
    };
    return keys;
}

const std::vector<ConfigInspector::KeyRule>& coinKeys() {
    static const std::vector<ConfigInspector::KeyRule> keys = {
        {"OC_Reward", Type::Integer, "the coins it is worth"},
        {"OC_ComingRatio", Type::Integer, "the seconds between two such coins"},
    };
    return keys;
}

}  // namespace

// Keeps references only, so the inspector and both dictionaries must outlive this object.
ObjectSectionCheck::ObjectSectionCheck(ConfigInspector& inspector, const PlistDictionary& game,
                                       const PlistDictionary& images)
    : inspect(inspector), gameInfo(game), imagesInfo(images) {}

void ObjectSectionCheck::run() {
    // A game without coins is allowed; it only loses its coins.
    if (!gameInfo.hasKey(sectionKey(0))) {
        inspect.report().warning(ConfigInspector::fileOf(gameInfo), sectionKey(0),
                                 "absent, so no coins appear in a run");
    } else {
        checkSection(Section::Coins);
    }
    // These three are checked without asking whether the key exists, so an absent one becomes an
    // error in checkSection().
    checkSection(Section::Obstacles);
    checkSection(Section::Bosses);
    checkSection(Section::Projectiles);
}

void ObjectSectionCheck::checkSection(Section section) {
    const int s = static_cast<int>(section);
    const std::string noun = kindNoun(s);
    const PlistArray* kinds = inspect.requireArray(
        gameInfo, sectionKey(s), "the game has no " + noun + " kinds and cannot start a run");
    if (!kinds) return;
    checkCount(section, *kinds);
    for (std::size_t i = 0; i < kinds->count(); ++i) {
        const PlistValue* kind =
            inspect.element(*kinds, i, Type::Dictionary, "the " + noun + " kind is left empty");
        if (kind) checkKind(section, *kind->asDictionary());
    }
    // Passes the full number of entries, counting those that failed above, because frame lists are
    // matched by index and skipping one would shift the rest.
    checkFrames(section, kinds->count());
}

// The tests are independent, so one list can fail several: a boss list beyond the capacity is
// reported for that and for not being exactly NUM_BOSSES. An empty coin list passes them all.
void ObjectSectionCheck::checkCount(Section section, const PlistArray& kinds) {
    const int s = static_cast<int>(section);
    const std::size_t count = kinds.count();
    if (count > static_cast<std::size_t>(PrefabTables::kCapacity)) {
        inspect.error(kinds, std::to_string(count) + " kinds, but the game holds " +
                                 std::to_string(PrefabTables::kCapacity) + " " + kindNoun(s) +
                                 " kinds and ignores the rest");
    }
    if (section == Section::Bosses && count != NUM_BOSSES) {
        inspect.error(kinds, std::to_string(count) + " boss kinds where exactly " +
                                 std::to_string(NUM_BOSSES) +
                                 " are needed; the game stops when a run starts "
                                 "(boss_type_n == NUM_BOSSES)");
    }
    if (section == Section::Obstacles && count == 0) {
        inspect.error(kinds, "no obstacle kinds; a run has nothing to spawn");
    }
    // Only too few is wrong here. Kinds beyond kProjectileTypeCount are accepted up to the
    // capacity tested above.
    if (section == Section::Projectiles && count < static_cast<std::size_t>(kProjectileTypeCount)) {
        inspect.error(kinds, std::to_string(count) + " projectile kinds, but the bosses fire " +
                                 std::to_string(kProjectileTypeCount) +
                                 "; a boss firing a missing kind fires nothing that can be seen");
    }
}

// Coins share no keys with the other sections, so they are finished after their own two checks.
// For the rest, requireKeys() comes first and reports absent keys, which the later checks then
// pass over in silence.
void ObjectSectionCheck::checkKind(Section section, const PlistDictionary& kind) {
    if (section == Section::Coins) {
        inspect.requireKeys(kind, coinKeys());
        ConfigRanges::check(inspect, kind, ConfigRanges::kCoin);
        return;
    }
    inspect.requireKeys(kind, enemyKeys());
    ConfigRanges::check(inspect, kind, ConfigRanges::kEnemy);
    checkTrajectory(section, kind);
    if (section == Section::Bosses) checkBoss(kind);
    if (section == Section::Projectiles) {
        inspect.requireKeys(kind, {{"OB_LifeSeconds", Type::Real, "its life time (no limit)"}});
        ConfigRanges::check(inspect, kind, ConfigRanges::kProjectile);
    }
}

void ObjectSectionCheck::checkTrajectory(Section section, const PlistDictionary& kind) {
    const PlistValue* value = kind.objectForKey("OB_Trajectory");
    // An absent or wrongly typed value was already reported by requireKeys() through enemyKeys(),
    // so it is not reported again.
    if (!value || value->kind() != PlistValue::Kind::Text) return;
    const int trajectory = value->intValue();
    if (trajectory < TrajectoryKind::kFirst || trajectory > TrajectoryKind::kLandscapeLast) {
        inspect.error(*value, "trajectory kind " + std::to_string(trajectory) +
                                  " does not exist (" + std::to_string(TrajectoryKind::kFirst) +
                                  " to " + std::to_string(TrajectoryKind::kLandscapeLast) +
                                  "); the actor stands still where it was created");
        // A kind that does not exist gets this one error; asking where it starts would make no
        // sense.
        return;
    }
    // Only projectiles are given a place to start from.
    if (section == Section::Obstacles && TrajectoryKind::startsAtAGivenPlace(trajectory)) {
        inspect.error(
            *value,
            "trajectory kind " + std::to_string(trajectory) +
                " starts from a point its shooter gives, and obstacles are "
                "given none; the obstacle starts at the bottom-left corner, not at an edge");
    }
}

void ObjectSectionCheck::checkBoss(const PlistDictionary& kind) {
    inspect.requireKeys(kind, {{"OB_BossType", Type::Integer, "the boss kind"},
                               {"OB_MainAttackPercent", Type::Integer, "the Ship's main attack"}});
    ConfigRanges::check(inspect, kind, ConfigRanges::kBoss);
    const PlistValue* bossType = kind.objectForKey("OB_BossType");
    // An absent or non-text type falls back to 1, which the range test accepts, so requireKeys()
    // remains the only one to report it. It also means that `bossType` is not null wherever the
    // test fails, and the error below relies on that to dereference it.
    const int type =
        bossType && bossType->kind() == PlistValue::Kind::Text ? bossType->intValue() : 1;
    if (type < 1 || type > NUM_BOSSES) {
        inspect.error(*bossType, "boss kind " + std::to_string(type) +
                                     " does not exist (1 Ship, 2 Serpent, 3 Neptune, 4 Kraken); " +
                                     (type == 0 ? "the game stops when this boss arrives (bossType)"
                                                : "the boss only flies and never attacks"));
    }
    const std::string warning = "no warning picture is shown before this boss";
    if (const PlistValue* name = inspect.require(kind, "OB_TextImageName", Type::Text, warning)) {
        inspect.frameName(*name, warning);
        // The name is copied with no prefix, so its text may take at most kNameFieldSize - 1
        // bytes, the last being for the terminator.
        inspect.fits(*name, 0, kNameFieldSize, warning);
    }
}

// For bosses the keys become "GFO_Bosses-image" and "GFO_Bosses_Death-image". With 4 kinds,
// indexes 0 to 3 are required in both lists: a shorter list gives an error for each index it
// lacks, and entries beyond the count are not looked at.
void ObjectSectionCheck::checkFrames(Section section, std::size_t count) {
    const int s = static_cast<int>(section);
    const std::string key = sectionKey(s);
    const std::string noun = kindNoun(s);
    const std::string unseen = "the " + noun + " has no picture and cannot be drawn";
    const PlistArray* living = inspect.requireArray(imagesInfo, key + "-image", unseen);
    // The null test sits in the loop condition, not in an early return, so a missing picture list
    // does not stop the death animations from being checked.
    for (std::size_t i = 0; living && i < count; ++i) {
        const PlistValue* names = inspect.element(*living, i, Type::Array, unseen);
        if (!names) continue;
        inspect.frameList(*names, true, unseen);
        const PlistArray& list = *names->asArray();
        // Only the first name is measured, because the sprite is created from it. frameList() has
        // already reported an empty list or a first entry that is not text, and the count test
        // keeps index 0 from being read in an empty one.
        if (list.count() > 0 && list.objectAtIndex(0)->kind() == PlistValue::Kind::Text) {
            inspect.fits(*list.objectAtIndex(0), 0, kNameFieldSize,
                         "its sprites are created from a frame name that does not exist");
        }
    }
    // Coins are collected, not killed, so no death list is asked for.
    if (section == Section::Coins) return;
    const std::string vanish = "a killed " + noun + " vanishes without its death animation";
    const PlistArray* death = inspect.requireArray(imagesInfo, key + "_Death-image", vanish);
    for (std::size_t i = 0; death && i < count; ++i) {
        if (const PlistValue* names = inspect.element(*death, i, Type::Array, vanish)) {
            // Unlike the living frames, this list may be empty: a kind without a death animation
            // is allowed, but its array must still be there to keep the indexes in step.
            inspect.frameList(*names, false, vanish);
        }
    }
}
