#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows; also used as a plain container that game screens
// nest inside each other. Sized to the visible area, anchored bottom-left at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
