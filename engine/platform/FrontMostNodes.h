#pragma once

#include <algorithm>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Painter's order: a node, then its children in drawing order.
template <typename T>
void collectInDrawingOrder(Node* node, std::vector<T*>& found) {
    if (auto* wanted = dynamic_cast<T*>(node)) found.push_back(wanted);
    for (Node* child : node->getChildren()) collectInDrawingOrder(child, found);
}

// The running scene's nodes of type T, front-most first: the order input reaches them in.
template <typename T>
void collectFrontMostNodes(std::vector<T*>& found) {
    found.clear();
    if (Scene* scene = Director::shared().getRunningScene()) collectInDrawingOrder(scene, found);
    std::reverse(found.begin(), found.end());
}

}  // namespace engine
