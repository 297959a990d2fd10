/*
 * Fills four fixed-size tables of object kinds from two property lists and manages the references
 * to their sprite frames. load empties the tables, pairs each section with its frame lists, copies
 * the entries slot by slot and retains the frames in one pass at the end. clear walks the same
 * frames through forEachFrame to release them. The counts decide which slots that walk visits, so
 * slots, counts and retained frames have to change together.
 */
#include "Classes/config/PrefabTables.h"

#include <algorithm>
#include <string>

#include "Classes/config/ProjectileType.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/files/PropertyList.h"

using engine::PlistArray;
using engine::PlistDictionary;

namespace {

// One object section of GameInfo.plist with its frame lists from ImagesInfo.plist; element i
// of each list belongs to entry i of the section.
struct Section {
    const PlistArray* entries = nullptr;
    const PlistArray* images = nullptr;
    const PlistArray* deathImages = nullptr;

    const PlistArray* imagesOf(std::size_t i) const {
        return images ? images->arrayAtIndex(i) : nullptr;
    }
    const PlistArray* deathImagesOf(std::size_t i) const {
        return deathImages ? deathImages->arrayAtIndex(i) : nullptr;
    }
};

// For "GFO_Obstacles" the frame lists are "GFO_Obstacles-image" and "GFO_Obstacles_Death-image".
// Without withDeath the death list stays null, and deathImagesOf() then answers null for any
// index.
Section sectionNamed(const PlistDictionary& gameInfo, const PlistDictionary& imagesInfo,
                     const std::string& name, bool withDeath) {
    Section section;
    section.entries = gameInfo.arrayForKey(name);
    section.images = imagesInfo.arrayForKey(name + "-image");
    if (withDeath) section.deathImages = imagesInfo.arrayForKey(name + "_Death-image");
    return section;
}

// Loads up to the table's capacity of entries with `loadOne(kind, entry, index)` and answers
// how many slots were used. An entry that is not a dictionary (reported by the array) keeps
// its slot as an empty kind, so entry i always stays kind i.
template <typename Kind, typename LoadOne>
int loadKinds(const Section& section, Kind (&kinds)[PrefabTables::kCapacity], LoadOne loadOne) {
    // A missing section counts as zero kinds and leaves the slots as clear() left them.
    if (!section.entries) return 0;
    const std::size_t available = section.entries->count();
    if (available > PrefabTables::kCapacity) {
        engine::log("%s: %s: %zu kinds, only the first %d are loaded",
                    section.entries->file().c_str(), section.entries->keyPath().c_str(), available,
                    PrefabTables::kCapacity);
    }
    // With 20 entries and a capacity of 16, count is 16 and entries 16 to 19 are not read.
    const int count = static_cast<int>(std::min<std::size_t>(available, PrefabTables::kCapacity));
    for (int i = 0; i < count; ++i) {
        const PlistDictionary* entry = section.entries->dictionaryAtIndex(i);
        if (entry) {
            loadOne(kinds[i], *entry, i);
        } else {
            engine::log("%s: %s[%d]: kept as an empty kind", section.entries->file().c_str(),
                        section.entries->keyPath().c_str(), i);
        }
    }
    return count;
}

// The frames of a list and the first name, which the actor's sprites are created from.
template <typename Kind>
int loadLivingFrames(Kind& kind, const PlistArray* names) {
    // A missing or empty list leaves imageName at the default that clear() put there.
    if (names && names->count() > 0) {
        copyFixedText(kind.imageName, names->textAtIndex(0), names->objectAtIndex(0));
    }
    return FrameLookup::frameList(names, kind.frames, FrameLookup::kMaxAnimationFrames);
}

// Fills the fields that obstacles, bosses and projectiles share; a boss kind is passed here as its
// EnemyPrefab part. The caller adds what is special to its table after this returns.
void loadEnemyKind(EnemyPrefab& kind, const PlistDictionary& entry, const Section& section,
                   std::size_t index, bool landscape) {
    kind.numFrames = loadLivingFrames(kind, section.imagesOf(index));
    kind.numDeathFrames = FrameLookup::frameList(section.deathImagesOf(index), kind.deathFrames,
                                                 FrameLookup::kMaxAnimationFrames);
    kind.trajectory = entry.intForKey("OB_Trajectory");
    kind.destroyCharacter = entry.flagForKey("OB_DestroyCharacter");
    kind.baseSpeed = entry.floatForKey("OB_BaseSpeed");
    kind.comingRatio = entry.floatForKey("OB_ComingRatio");
    kind.randomizeRotation = entry.flagForKey("OB_RandomizeRotation");
    kind.animateRotation = entry.flagForKey("OB_AnimateRotation");
    kind.animated = entry.flagForKey("OB_Animated");
    kind.randomizeScale = entry.flagForKey("OB_RandomizeScale");
    kind.health = entry.floatForKey("OB_Health");
    kind.landscape = landscape;
    // Zero means no limit. The projectile section sets its own value after this call, so reading
    // it there before the call would be undone here.
    kind.lifeSeconds = 0.0f;
}

}  // namespace

PrefabTables::~PrefabTables() { clear(); }

void PrefabTables::clear() {
    // Has to run before the slots are reset, because the frame pointers and counts it walks are
    // wiped below.
    forEachFrame([](engine::SpriteFrame* frame) { frame->release(); });
    std::fill(std::begin(coinKinds), std::end(coinKinds), CoinPrefab());
    std::fill(std::begin(obstacleKinds), std::end(obstacleKinds), EnemyPrefab());
    std::fill(std::begin(bossKinds), std::end(bossKinds), BossPrefab());
    std::fill(std::begin(projectileKinds), std::end(projectileKinds), EnemyPrefab());
    // With the counts at zero, another clear() visits no frame, so no reference is given back
    // twice.
    coinKindCount = obstacleKindCount = boss_type_n = projectileKindCount = 0;
}

// Retaining and releasing both use this walk, which keeps them balanced: a frame listed by two
// kinds is visited twice each time, so it is retained twice and released twice. A new table or
// frame list must be added here, or its frames would be neither held nor given back.
template <typename Visit>
void PrefabTables::forEachFrame(Visit visit) {
    auto visitList = [&visit](engine::SpriteFrame** frames, int count) {
        for (int i = 0; i < count; ++i) visit(frames[i]);
    };
    for (int i = 0; i < coinKindCount; ++i) visitList(coinKinds[i].frames, coinKinds[i].numFrames);
    auto visitEnemy = [&visitList](EnemyPrefab& kind) {
        visitList(kind.frames, kind.numFrames);
        visitList(kind.deathFrames, kind.numDeathFrames);
    };
    for (int i = 0; i < obstacleKindCount; ++i) visitEnemy(obstacleKinds[i]);
    for (int i = 0; i < boss_type_n; ++i) visitEnemy(bossKinds[i]);
    for (int i = 0; i < projectileKindCount; ++i) visitEnemy(projectileKinds[i]);
}

void PrefabTables::load(const PlistDictionary& gameInfo, const PlistDictionary& imagesInfo,
                        bool landscape) {
    // A second load replaces the first, giving back the frames it retained.
    clear();
    // An absent coin section is allowed: the run then has no coins.
    if (gameInfo.hasKey("GFO_Coins")) {
        const Section coins = sectionNamed(gameInfo, imagesInfo, "GFO_Coins", false);
        coinKindCount = loadKinds(
            coins, coinKinds, [&](CoinPrefab& kind, const PlistDictionary& entry, std::size_t i) {
                kind.reward = entry.intForKey("OC_Reward");
                // Read as an integer, so the interval between coins of a kind is a whole number of
                // seconds.
                kind.comingRatio = static_cast<float>(entry.intForKey("OC_ComingRatio"));
                kind.landscape = landscape;
                kind.numFrames = loadLivingFrames(kind, coins.imagesOf(i));
            });
    }

    const Section obstacles = sectionNamed(gameInfo, imagesInfo, "GFO_Obstacles", true);
    obstacleKindCount =
        loadKinds(obstacles, obstacleKinds,
                  [&](EnemyPrefab& kind, const PlistDictionary& entry, std::size_t i) {
                      loadEnemyKind(kind, entry, obstacles, i, landscape);
                  });

    const Section bosses = sectionNamed(gameInfo, imagesInfo, "GFO_Bosses", true);
    boss_type_n = loadKinds(
        bosses, bossKinds, [&](BossPrefab& kind, const PlistDictionary& entry, std::size_t i) {
            loadEnemyKind(kind, entry, bosses, i, landscape);
            kind.bossType = entry.intForKey("OB_BossType");
            kind.mainAttackPercent = entry.intForKey("OB_MainAttackPercent");
            copyFixedText(kind.textImageName, entry.textForKey("OB_TextImageName"),
                          entry.objectForKey("OB_TextImageName"));
        });
    if (boss_type_n != NUM_BOSSES) {
        engine::log("%s: GFO_Bosses: %d boss kinds, a run needs exactly %d",
                    gameInfo.file().c_str(), boss_type_n, NUM_BOSSES);
    }
    // The count is logged first, so the reason is already in the log when this stops the program.
    ENGINE_ASSERT(boss_type_n == NUM_BOSSES);

    const Section projectiles = sectionNamed(gameInfo, imagesInfo, "GFO_Projectiles", true);
    projectileKindCount =
        loadKinds(projectiles, projectileKinds,
                  [&](EnemyPrefab& kind, const PlistDictionary& entry, std::size_t i) {
                      loadEnemyKind(kind, entry, projectiles, i, landscape);
                      kind.lifeSeconds = entry.floatForKey("OB_LifeSeconds");
                  });
    // Too few kinds are only reported, because GameFieldScene::addProjectile() skips a shot whose
    // entry was not loaded.
    if (projectileKindCount < kProjectileTypeCount) {
        engine::log("%s: GFO_Projectiles: %d kinds, but the bosses fire %d",
                    gameInfo.file().c_str(), projectileKindCount, kProjectileTypeCount);
    }

    // Runs once all four counts are set, since the walk depends on them; until here the tables
    // take no reference of their own. An early return added between setting a count and this line
    // would make the next clear() release frames that were not retained.
    forEachFrame([](engine::SpriteFrame* frame) { frame->retain(); });
}
