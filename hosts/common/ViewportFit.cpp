/*
 * Computes the picture's scale and centred rectangle on each resize, then uses them to map window
 * positions back to the frame.
 */
#include "hosts/common/ViewportFit.h"

#include <algorithm>
#include <cmath>

namespace brinefall {

void ViewportFit::resize(int windowWidth, int windowHeight) {
    // At least one pixel keeps the scale above zero, which frameX and frameY divide by.
    windowWide = std::max(windowWidth, 1);
    windowHigh = std::max(windowHeight, 1);
    // An 800 x 600 frame in a 1000 x 600 window gets min(1.25, 1) = 1 and starts at x = 100.
    scale = std::min(static_cast<double>(windowWide) / frameWide,
                     static_cast<double>(windowHigh) / frameHigh);
    wide = std::max(1, static_cast<int>(std::lround(frameWide * scale)));
    high = std::max(1, static_cast<int>(std::lround(frameHigh * scale)));
    x = (windowWide - wide) / 2;
    y = (windowHigh - high) / 2;
}

float ViewportFit::frameX(float windowX) const { return static_cast<float>((windowX - x) / scale); }

float ViewportFit::frameY(float windowY) const { return static_cast<float>((windowY - y) / scale); }

}  // namespace brinefall
