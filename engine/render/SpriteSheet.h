#pragma once

#include <functional>
#include <string>

#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Reads the frames of a loaded sprite-sheet property list (formats 2 and 3) on `texture`,
// handing each frame with its name (and each alias of it) to `add`. Problems are logged
// naming the sheet's file and key; a frame that cannot be read is skipped.
void readSpriteSheetFrames(const PlistDictionary& sheet, int format, Texture2D* texture,
                           const std::function<void(const std::string&, SpriteFrame*)>& add);

}  // namespace engine
