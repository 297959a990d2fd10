#include "engine/render/Renderer.h"

namespace engine {

// Texture pixels keep straight alpha, so the source is weighted by its own alpha.
const BlendFunc BlendFunc::NORMAL{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace engine
