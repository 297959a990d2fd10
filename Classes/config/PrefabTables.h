#pragma once

#include "Classes/config/BossPrefab.h"
#include "Classes/config/CoinPrefab.h"
#include "Classes/config/EnemyPrefab.h"

namespace engine {
class PlistDictionary;
}

// The field's four tables of configured object kinds, filled once from GameInfo.plist
// (numbers and switches) and ImagesInfo.plist (frame names). The tables retain every frame
// they hand out for as long as they exist.
class PrefabTables {
public:
    static constexpr int kCapacity = 16;

    PrefabTables() = default;
    PrefabTables(const PrefabTables&) = delete;
    PrefabTables& operator=(const PrefabTables&) = delete;
    ~PrefabTables();

    // Fills the tables in the order coins, obstacles, bosses, projectiles, replacing what an
    // earlier load put there. A boss section of other than NUM_BOSSES kinds stops the program.
    void load(const engine::PlistDictionary& gameInfo, const engine::PlistDictionary& imagesInfo,
              bool landscape);

    CoinPrefab coinKinds[kCapacity];
    int coinKindCount = 0;
    EnemyPrefab obstacleKinds[kCapacity];
    int obstacleKindCount = 0;
    BossPrefab bossKinds[kCapacity];
    int boss_type_n = 0;
    EnemyPrefab projectileKinds[kCapacity];
    int projectileKindCount = 0;

private:
    // Gives back every retained frame and empties the tables.
    void clear();
    template <typename Visit>
    void forEachFrame(Visit visit);
};
