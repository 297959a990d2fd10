/*
 * Runs the game's own actor and field code frame by frame to record where an actor goes, and what
 * speed factor a field has once a boss has arrived. Both step by the same fixed frame time, so the
 * results do not hang on the real clock. Each flight reseeds the random generator of the whole
 * process.
 */
#include "hosts/desktop/PathFlight.h"

#include <cmath>
#include <cstdlib>

#include "Classes/actors/Enemy.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "engine/platform/Director.h"

namespace brinefall {

namespace {

bool farOutside(engine::Vec2 point, engine::Size visible, float margin) {
    return point.x < -margin || point.y < -margin || point.x > visible.width + margin ||
           point.y > visible.height + margin;
}

}  // namespace

FlownPath flyPath(const EnemyPrefab& prefab, const FlightStart& start, float margin,
                  float seconds) {
    // Must come before create, which draws the start, so that equal seeds give equal starts.
    srand48(start.seed);
    FlownPath path;
    const engine::Vec2* given = start.given ? &*start.given : nullptr;
    Enemy* actor = Enemy::create(prefab, start.field, given, nullptr, nullptr, nullptr, false);
    // With no actor the path has no points, so callers must check before they read the first one.
    if (!actor) return path;
    // Create is not told the factor, so two flights of one seed at different factors begin alike.
    actor->speedFactor = start.speedFactor;
    path.startScale = actor->sprite->getScaleX();
    path.startRotation = actor->sprite->getRotation();
    path.points.push_back(actor->getCurrentPos());
    const engine::Size visible = engine::Director::shared().visibleSize();
    const auto frames = static_cast<long>(seconds / FlownPath::kFrameSeconds);
    for (long frame = 0; frame < frames; ++frame) {
        actor->update(FlownPath::kFrameSeconds);
        // Gone: flown out, or sent off the screen at once as spent actors are.
        if (farOutside(actor->getCurrentPos(), visible, margin)) break;
        path.points.push_back(actor->getCurrentPos());
    }
    return path;
}

float speedFactorAfterFirstBoss() {
    GameFieldScene* field = GameFieldScene::create();
    if (!field) return 1;
    field->setEnemySpawn(true);
    const float dt = FlownPath::kFrameSeconds;
    const float untilBoss = GameFieldBaseScene::kBossSpacing / GameFieldBaseScene::kDistanceRate;
    // Rounded, not cut, so that a quotient a hair under a whole number does not lose a frame.
    const long framesUntilBoss = std::lround(untilBoss / dt);
    for (long frame = 0; frame < framesUntilBoss; ++frame) field->update(dt);
    field->addBoss();
    while (field->isBossIncoming()) field->update(dt);
    return field->getSpeedFactor();
}

}  // namespace brinefall
