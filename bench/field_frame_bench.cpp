// One frame of a full field (coin, opponent and boss rings full, the character firing, the
// bosses fighting) through the director, drawing off, against a bare Box2D world stepping the same
// bodies with the same moves: the physics floor under the field's frame.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "Classes/actors/Player.h"
#include "Classes/field/ActorRing.h"
#include "Classes/field/GameFieldScene.h"
#include "bench/GameBenchSetup.h"
#include "bench/RatioReport.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 3000;
// The bare world's bodies come back to their start after this many frames, as the field's
// actors keep coming in from the right.
constexpr int kMoveCycle = 600;

GameFieldScene* fullField() {
    static GameFieldScene* field = [] {
        bench::useShippedGame();
        bench::startToMainMenu();
        // As in a headless run's frames that nobody photographs; the renderer has its own
        // benchmark.
        engine::Director::shared().setDrawingEnabled(false);
        engine::Scene* scene = GameFieldScene::scene();
        engine::Director::shared().pushScene(scene);
        auto* layer = static_cast<GameFieldScene*>(scene->getChildren().front());
        layer->setEnemySpawn(true);
        for (int boss = 0; boss < ActorRing<BossEnemy>::kSlots; ++boss) layer->actuallyAddBoss();
        layer->getPlayer()->firing = true;
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            engine::Director::shared().mainLoop(kFrame);
        return layer;
    }();
    return field;
}

// Every body of the field's world with its move over one frame, copied into a world of its
// own that only steps.
class BareWorld {
public:
    explicit BareWorld(b2World& source) : world(b2Vec2(0.0f, 0.0f)) {
        world.SetContactListener(&listener);
        std::map<b2Body*, b2Vec2> before;
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext())
            before[body] = body->GetPosition();
        engine::Director::shared().mainLoop(kFrame);
        for (b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
            const auto was = before.find(body);
            if (was != before.end()) copy(*body, body->GetPosition() - was->second);
        }
    }

    void step() {
        const float cycle = static_cast<float>(frame++ % kMoveCycle);
        for (Moving& moving : bodies) {
            moving.body->SetTransform(moving.start + cycle * moving.move, moving.angle);
        }
        world.Step(kFrame, 3, 3);
    }

    std::size_t bodyCount() const { return bodies.size(); }

private:
    // Like the game's rules, no contact is ever solved.
    struct Listener : b2ContactListener {
        void BeginContact(b2Contact* contact) override { contact->SetEnabled(false); }
        void PreSolve(b2Contact* contact, const b2Manifold*) override {
            contact->SetEnabled(false);
        }
    };
    struct Moving {
        b2Body* body;
        b2Vec2 start;
        b2Vec2 move;
        float angle;
    };

    void copy(const b2Body& from, b2Vec2 move) {
        b2BodyDef definition;
        definition.type = from.GetType();
        definition.position = from.GetPosition();
        definition.angle = from.GetAngle();
        definition.bullet = from.IsBullet();
        definition.awake = from.IsAwake();
        definition.allowSleep = from.IsSleepingAllowed();
        b2Body* body = world.CreateBody(&definition);
        for (const b2Fixture* fixture = from.GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            b2FixtureDef shape;
            shape.shape = fixture->GetShape();
            shape.density = fixture->GetDensity();
            shape.friction = fixture->GetFriction();
            shape.restitution = fixture->GetRestitution();
            shape.isSensor = fixture->IsSensor();
            body->CreateFixture(&shape);
        }
        bodies.push_back({body, definition.position, move, definition.angle});
    }

    Listener listener;
    b2World world;
    std::vector<Moving> bodies;
    long frame = 0;
};

void countField(benchmark::State& state, GameFieldScene& field) {
    state.counters["coins"] = field.getCoinRing().occupiedCount();
    state.counters["opponents"] = field.getEnemyRing().occupiedCount();
    state.counters["bosses"] = field.getBossRing().occupiedCount();
    state.counters["bodies"] = field.getWorld()->GetBodyCount();
}

void FullFieldFrame(benchmark::State& state) {
    GameFieldScene* field = fullField();
    for (auto _ : state) engine::Director::shared().mainLoop(kFrame);
    countField(state, *field);
}

void BareWorldSameBodies(benchmark::State& state) {
    GameFieldScene* field = fullField();
    static BareWorld bare(*field->getWorld());
    for (auto _ : state) bare.step();
    state.counters["bodies"] = static_cast<double>(bare.bodyCount());
}

}  // namespace

BENCHMARK(FullFieldFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareWorldSameBodies)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"FullFieldFrame", "BareWorldSameBodies"}});
}
