#pragma once

namespace brinefall {

// Where the game's picture sits in a window of any size: the frame of start-up scaled
// uniformly to the largest size that fits, centred, with bars on the two other sides.
class ViewportFit {
public:
    ViewportFit(int frameWidth, int frameHeight) : frameWide(frameWidth), frameHigh(frameHeight) {
        resize(frameWidth, frameHeight);
    }

    void resize(int windowWidth, int windowHeight);

    // The picture's rectangle in window pixels, origin top-left.
    int left() const { return x; }
    int top() const { return y; }
    int width() const { return wide; }
    int height() const { return high; }
    int windowWidth() const { return windowWide; }
    int windowHeight() const { return windowHigh; }

    // A window position as a frame pixel (origin top-left); outside the frame on the bars.
    float frameX(float windowX) const;
    float frameY(float windowY) const;

private:
    int frameWide;
    int frameHigh;
    int windowWide = 0;
    int windowHigh = 0;
    int x = 0;
    int y = 0;
    int wide = 0;
    int high = 0;
    double scale = 1.0;
};

}  // namespace brinefall
