#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine::demo {

// Where the demo scene puts each drawing feature, in points of a 480 x 320 visible area,
// and the colours it uses, so that a test can look at the right pixels.
struct DemoLayout {
    static constexpr Color3B background{20, 40, 90};

    // The 48 x 32 quadrant picture (red, green / blue, yellow), stored rotated in the sheet.
    static constexpr Vec2 quadrants{60.0f, 250.0f};
    // The same picture turned 90 degrees clockwise by its parent, 20 points off the parent.
    static constexpr Vec2 turnedParent{150.0f, 270.0f};
    static constexpr Vec2 turnedQuadrants{150.0f, 250.0f};
    // A 40 x 40 picture trimmed to its 16 x 16 magenta upper-right square.
    static constexpr Vec2 trimmed{240.0f, 250.0f};
    // A 16 x 16 white square at scale 2, tinted, and another at half opacity.
    static constexpr Vec2 tinted{330.0f, 250.0f};
    static constexpr Color3B tint{255, 128, 0};
    static constexpr Vec2 halfOpaque{410.0f, 250.0f};
    static constexpr float squareScale = 2.0f;

    // 24 x 24 grey squares, the second with an additive copy on top of it.
    static constexpr Color3B grey{100, 100, 100};
    static constexpr Vec2 plainGrey{60.0f, 150.0f};
    static constexpr Vec2 flashedGrey{150.0f, 150.0f};

    static constexpr Vec2 label{300.0f, 150.0f};
    static constexpr const char* labelText = "BRINE";

    // A 100 x 12 bar filling from the left.
    static constexpr Vec2 bar{240.0f, 80.0f};
    static constexpr Size barSize{100.0f, 12.0f};
    static constexpr float barPercentage = 30.0f;

    static constexpr Vec2 button{400.0f, 60.0f};

    // A black veil at half opacity, bottom-left corner and size.
    static constexpr Vec2 veilOrigin{20.0f, 20.0f};
    static constexpr Size veilSize{80.0f, 60.0f};
    static constexpr std::uint8_t veilOpacity = 128;
};

}  // namespace engine::demo
