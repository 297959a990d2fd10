#pragma once

#include "engine/core/Geometry.h"

// Layouts are made for 480 x 320 points; the width grows with wider screens.
constexpr engine::Size DESIGN_RESOLUTION_SIZE(480.0f, 320.0f);

// The asset class of a screen: "hd" when its larger pixel dimension is strictly greater than
// the design width, otherwise "sd".
class ScreenDensity {
public:
    static bool isHd(const engine::Size& framePixels);
    // Of the drawing surface the host created.
    static bool isHd();
    // Full-screen pictures ship in one size for both classes; on hd, where textures count
    // two pixels per point, this scale restores their size in points.
    static float pictureScale();
    // Background pictures ship at hd density: full size on hd, half size on sd.
    static float backgroundScale();
};
