#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
class PlistDictionary;
}

// The sea behind the play field: a back layer and an optional middle layer, each drawn as two
// copies laid end to end that scroll against the direction of travel (left in landscape,
// down in portrait) and jump back together once the first copy has left.
class BackgroundScene : public engine::Layer {
public:
    // Layers move by their configured speed times this, times the speed factor, per second.
    static constexpr float kSpeedUnit = 10.0f;

    static engine::Scene* scene();
    static BackgroundScene* create();
    // Starts decoding the configured sea pictures ahead (see TextureCache::prefetchImage).
    static void prefetchPictures();
    bool init() override;
    void update(float dt) override;

    engine::Sprite* backFirst = nullptr;  // the four copies are held as children
    engine::Sprite* backSecond = nullptr;
    engine::Sprite* midFirst = nullptr;  // both middle copies are null when not configured
    engine::Sprite* midSecond = nullptr;
    bool scrolling = false;
    float speedFactor = 1.0f;
    bool landscape = false;
    float backSpeed = 0.0f;
    float midSpeed = 0.0f;

private:
    engine::Sprite* addCopy(const std::string& path);
    void addMiddleLayer(const std::string& fileName);
    void placeBack();
    // Where the middle layer starts differs from where it wraps to in portrait.
    void placeMiddle(float portraitStartY);
    void scrollBack(float distance);
    void scrollMiddle(float distance);
    engine::Size scaledSize(const engine::Sprite* copy) const;

    float layerScale = 1.0f;
};
