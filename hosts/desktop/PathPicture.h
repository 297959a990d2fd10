#pragma once

#include <string>
#include <vector>

#include "Classes/config/EnemyPrefab.h"
#include "engine/backends/gles2/FramePixels.h"
#include "engine/core/Geometry.h"
#include "hosts/desktop/PathFlight.h"

namespace brinefall {

// One panel of the picture: a kind's flights over the visible area it flew in.
struct PathPanel {
    std::string title;
    EnemyPrefab prefab;  // frames owned by the field's tables
    FlightStart start;   // of the main flight, at speed factor 1 (its field cleared)
    engine::Size visible;
    FlownPath main;
    FlownPath afterBoss;            // the same start at the factor a boss fight leaves
    std::vector<FlownPath> others;  // other random starts, faint

    // Where it sits in the picture, in pixels from the bottom left.
    engine::Vec2 fieldOrigin;  // the visible area's (0, 0)
    float scale = 1;           // pixels per point
    engine::Vec2 toPicture(engine::Vec2 point) const { return fieldOrigin + point * scale; }
};

struct PathsSettings {
    std::string assetsDir = "assets";
    int width = 1280;  // the screen the field is laid out for, in pixels
    int height = 720;
};

struct PathsPicture {
    engine::FramePixels pixels;
    std::vector<PathPanel> panels;
    float afterBossFactor = 1;

    static constexpr engine::Color4B kMainPath{255, 226, 80, 255};
    static constexpr engine::Color4B kAfterBossPath{255, 110, 60, 255};
};

// Starts the game on `settings`' assets (false, with `error`, when its configuration has
// errors: they are logged as at launch), then flies every obstacle kind of GameInfo.plist and
// every trajectory kind, landscape and portrait, and draws them.
bool drawPaths(const PathsSettings& settings, PathsPicture& picture, std::string& error);

}  // namespace brinefall
