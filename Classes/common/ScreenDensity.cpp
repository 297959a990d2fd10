/*
 * Sorts screens into hd and sd by their longer side and derives the picture scales from that.
 */
#include "Classes/common/ScreenDensity.h"

#include <algorithm>

#include "engine/view/View.h"

bool ScreenDensity::isHd(const engine::Size& framePixels) {
    // Orientation does not matter: 480 x 320 is sd, 320 x 481 is hd.
    return std::max(framePixels.width, framePixels.height) > DESIGN_RESOLUTION_SIZE.width;
}

bool ScreenDensity::isHd() { return isHd(engine::View::shared().frameSize()); }

float ScreenDensity::pictureScale() { return isHd() ? 2.0f : 1.0f; }

float ScreenDensity::backgroundScale() { return isHd() ? 1.0f : 0.5f; }
