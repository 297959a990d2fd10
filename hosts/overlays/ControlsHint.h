#pragma once

#include "engine/scene/Node.h"

namespace brinefall {

// The keyboard's and controllers' controls in two lines on a dark strip along the bottom,
// for a player whose computer has no touch screen: the play scene's own tutorial shows only
// touches.
class ControlsHint : public engine::Node {
public:
    static constexpr float kStripHeight = 34.0f;

    static ControlsHint* create();
    bool init() override;
};

}  // namespace brinefall
