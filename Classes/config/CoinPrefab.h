#pragma once

#include "Classes/common/FixedText.h"
#include "Classes/common/FrameLookup.h"

// One configured kind of coin. A plain value: the frames are owned by the table that loaded it.
struct CoinPrefab {
    char imageName[kNameFieldSize] = {};
    int reward = 0;
    engine::SpriteFrame* frames[FrameLookup::kMaxAnimationFrames] = {};
    int numFrames = 0;
    bool landscape = false;
    float comingRatio = 0.0f;  // seconds between two coins of this kind
};
