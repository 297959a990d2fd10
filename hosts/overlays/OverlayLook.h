#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class LabelBMFont;
class MenuItemSprite;
class Node;
class PlistDictionary;
}  // namespace engine

namespace brinefall {

// The game's look for what the host draws: its panel, its fonts and its buttons.
namespace OverlayLook {

// The colour of a highlighted line (this run's place), the game's coin gold.
extern const engine::Color3B kHighlight;

// A panel in the game's colours, deep sea blue in a gold rim, centred at `centre`.
engine::Node* panel(const engine::Vec2& centre, const engine::Size& size);
// Text in the popup's font (titles, names) or the counters' font (numbers), centred.
engine::LabelBMFont* title(const std::string& text);
engine::LabelBMFont* counter(const std::string& text);
// One of the game's image buttons, the frame named under `imageKey` of ImagesInfo.plist, with
// a caption in the popup's font under it.
engine::MenuItemSprite* captionedButton(const engine::PlistDictionary& images, const char* imageKey,
                                        const std::string& caption, std::function<void()> pressed);

}  // namespace OverlayLook

}  // namespace brinefall
