#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "hosts/common/HostEvent.h"
#include "tests/game/test_play_scene_support.h"
#include "tests/support/TestFiles.h"

namespace engine {
class Node;
}

// The host overlays over the shipped screens, with input going the desktop host's way
// (brinefall::deliverHostEvents) and a frame being the engine's step and the overlays' own.
class OverlayTest : public PlayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void openMainMenu();
    // Delivers `input` as one frame's events and steps the frame; false when they quit.
    bool frame(const std::vector<brinefall::HostEvent>& input = {});
    // A key's press and release by its host name ("back", "return", "m").
    bool pressKey(const std::string& name);
    // A tap at a point of the visible area, in host pixels.
    bool tapAt(const engine::Vec2& point);
    bool tapOn(const engine::Node* node);
    brinefall::HostEvent hoverOn(const engine::Node* node) const;

    // The text of every label under `node`, in drawing order.
    static std::vector<std::string> texts(const engine::Node* node);

    TempDir userData;

private:
    engine::Vec2 pixelsOf(const engine::Vec2& point) const;
    engine::Vec2 centreOf(const engine::Node* node) const;
};
