#pragma once

#include "Classes/common/FixedText.h"
#include "Classes/common/FrameLookup.h"

// One configured kind of obstacle or projectile (and the leading part of a boss kind).
// A plain value: the frames are owned by the table that loaded it.
struct EnemyPrefab {
    char imageName[kNameFieldSize] = {};
    engine::SpriteFrame* frames[FrameLookup::kMaxAnimationFrames] = {};
    int numFrames = 0;
    engine::SpriteFrame* deathFrames[FrameLookup::kMaxAnimationFrames] = {};
    int numDeathFrames = 0;  // 0: the actor vanishes at once when killed
    int trajectory = 0;
    float baseSpeed = 0.0f;
    float comingRatio = 0.0f;
    bool destroyCharacter = false;
    bool animateRotation = false;
    bool randomizeRotation = false;
    bool randomizeScale = false;
    bool animated = false;
    float health = 0.0f;
    float lifeSeconds = 0.0f;  // 0: no limit
    bool landscape = false;
};
