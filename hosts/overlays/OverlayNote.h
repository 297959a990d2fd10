#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {
class LabelBMFont;
class LayerColor;
}  // namespace engine

namespace brinefall {

// A short line over the game ("Music 60 %", "Muted", "New best 1234") on a dark strip near
// the bottom, where no screen of the game keeps anything but the sea (the top holds the
// game-over screen's achievement popup): it stands for a moment, then fades. A new line
// replaces the one showing.
class OverlayNote : public engine::Node {
public:
    static constexpr float kStandSeconds = 1.2f;
    static constexpr float kFadeSeconds = 0.4f;

    static OverlayNote* create();
    bool init() override;

    // The strip stands just above `floor` (points from the bottom of the visible area).
    void show(const std::string& text, float floor);
    void step(float dt);
    bool isShowing() const { return remaining > 0.0f; }
    const std::string& text() const;

private:
    void setShade(float visible);

    engine::LabelBMFont* label = nullptr;
    engine::LayerColor* strip = nullptr;
    float remaining = 0.0f;
};

}  // namespace brinefall
