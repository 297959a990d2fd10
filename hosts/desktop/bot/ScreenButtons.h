#pragma once

#include <optional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

namespace brinefall {

// Finds buttons the way a player does: by the picture they show.

// The frame configured under `key` in ImagesInfo.plist; null when it names none.
engine::SpriteFrame* configuredLook(const char* key);
// The frame of that name in the loaded sheets; null when there is none.
engine::SpriteFrame* namedLook(const char* frameName);

// The point (in points of the visible area) at which a touch would press the button under
// `root` that shows `look`; none when no such button can be pressed now (absent, hidden,
// disabled, in a disabled menu or covered by another button).
std::optional<engine::Vec2> pressPoint(engine::Node* root, const engine::SpriteFrame* look);

// Whether a touch beginning at `point` would land on no button anywhere under `root`.
bool clearOfButtons(engine::Node* root, engine::Vec2 point);

}  // namespace brinefall
