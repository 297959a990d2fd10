#pragma once

#include <functional>
#include <string>

#include "engine/files/PropertyList.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Reads the frames of a loaded sprite-sheet property list (formats 2 and 3) on `texture`,
// handing each frame with its name (and each alias of it) to `add`. A frame that cannot be
// read is skipped and handed to `refuse` with the key path of what is wrong and why; the
// frame cache logs it, the configuration checker reports it.
void readSpriteSheetFrames(
    const PlistDictionary& sheet, int format, Texture2D* texture,
    const std::function<void(const std::string&, SpriteFrame*)>& add,
    const std::function<void(const std::string& keyPath, const std::string& why)>& refuse);

}  // namespace engine
