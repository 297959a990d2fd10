// A whole run on the shipped content, started the way the desktop runner starts the game and
// played only through touch sets by a small pilot that reads positions from the game: it
// reaches a boss, shoots it down, dies, and restarts from the game-over screen.
//
// With BRINEFALL_WHOLE_RUN_SCRIPT set to a path, the touches are also written there in the
// runner's script format, so the same run can be replayed (and photographed) by the runner:
//   brinefall --assets assets --headless --no-jvm --size 1280x720 --seed 1000 --frames N
//             --script that-file

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Enemy.h"
#include "Classes/actors/Player.h"
#include "Classes/config/GameController.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/GameOverScene.h"
#include "Classes/screens/MainMenu.h"
#include "Classes/services/QXGameCenter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "jni/NativeEntry.h"
#include "tests/support/EngineReset.h"
#include "tests/support/EventLines.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestFiles.h"

namespace {

using engine::Vec2;

constexpr int kWidthPixels = 1280;
constexpr int kHeightPixels = 720;
constexpr double kClockStart = 1000.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr long kFrameBudget = 60L * 300;
constexpr int kSteerTouch = 1;
constexpr int kFireTouch = 2;
constexpr int kTapTouch = 3;

// One host touch, in the runner's terms: host pixels with the origin at the top left.
struct ScriptedTouch {
    long frame;
    std::string verb;
    int id;
    long x, y;
};

// Where something is dangerous to the character, and how it moves.
struct Threat {
    Vec2 position;
    Vec2 velocity;
    Vec2 halfSize;
    bool boss;
    float health;
};

Vec2 bodyHalfSize(const engine::Sprite* sprite, float share) {
    const engine::Size size = sprite->getContentSize();
    return Vec2(size.width / 2 * std::fabs(sprite->getScaleX()) * share,
                size.height / 2 * std::fabs(sprite->getScaleY()) * share);
}

// Picks, every frame, where the character should be: the height whose path stays clearest of
// what is coming, drawn towards the boss's height while one is there.
class Pilot {
public:
    void observe(const GameFieldScene& field) {
        std::map<const Enemy*, Vec2> seen;
        threats.clear();
        const auto look = [&](const Enemy* enemy) {
            if (!enemy || enemy->dead || !enemy->body || !enemy->sprite) return;
            const Vec2 now = enemy->getCurrentPos();
            const auto before = lastSeen.find(enemy);
            const Vec2 velocity = before == lastSeen.end()
                                      ? Vec2()
                                      : Vec2((now.x - before->second.x) / kFrame,
                                             (now.y - before->second.y) / kFrame);
            seen[enemy] = now;
            threats.push_back(
                {now, velocity, bodyHalfSize(enemy->sprite, 0.7f), enemy->isBoss, enemy->health});
        };
        for (int slot = 0; slot < ActorRing<Enemy>::kSlots; ++slot)
            look(field.getEnemyRing()[slot]);
        for (int slot = 0; slot < ActorRing<BossEnemy>::kSlots; ++slot)
            look(field.getBossRing()[slot]);
        lastSeen = seen;
    }

    // The weak threat ahead that will reach the character first: lining up with it lets the
    // bullets take it out before it arrives.
    const Threat* nextToShoot(const Vec2& at) const {
        const Threat* first = nullptr;
        float firstArrival = 1.5f;
        for (const Threat& threat : threats) {
            const float ahead = threat.position.x - at.x;
            if (threat.boss || threat.health > 4.0f || ahead < 60.0f || threat.velocity.x >= 0) {
                continue;
            }
            const float arrival = ahead / -threat.velocity.x;
            if (arrival < firstArrival) {
                firstArrival = arrival;
                first = &threat;
            }
        }
        return first;
    }

    // The clearest height for a character now at `at`, or the one nearest `preferred`;
    // `target`, when given, is left to the bullets.
    float chooseHeight(const Vec2& at, const Vec2& halfSize, float preferred, float pull,
                       const Threat* target = nullptr) const {
        float best = at.y;
        float bestCost = 1e30f;
        const float top = engine::Director::shared().visibleSize().height;
        for (float y = 25.0f; y <= top - 25.0f; y += 5.0f) {
            const float cost = danger(at, y, halfSize, target) + pull * std::fabs(y - preferred) +
                               0.01f * std::fabs(y - at.y);
            if (cost < bestCost) {
                bestCost = cost;
                best = y;
            }
        }
        return best;
    }

    // The nearest living threat that is not a boss, predicted a little ahead.
    const Threat* nearestThreat(const Vec2& at) const {
        const Threat* nearest = nullptr;
        float nearestDistance = 1e30f;
        for (const Threat& threat : threats) {
            const float distance = std::hypot(threat.position.x - at.x, threat.position.y - at.y);
            if (distance < nearestDistance && !threat.boss) {
                nearestDistance = distance;
                nearest = &threat;
            }
        }
        return nearest;
    }

private:
    float danger(const Vec2& at, float y, const Vec2& halfSize, const Threat* target) const {
        float cost = 0.0f;
        for (int frames = 0; frames <= 72; frames += 3) {
            const float t = frames * kFrame;
            // The field moves the character a fifth of the remaining way each frame.
            const float cy =
                at.y + (y - at.y) * (1.0f - std::pow(0.8f, static_cast<float>(frames)));
            for (const Threat& threat : threats) {
                if (&threat == target) continue;
                const Vec2 p(threat.position.x + threat.velocity.x * t,
                             threat.position.y + threat.velocity.y * t);
                const float gapX = std::fabs(p.x - at.x) - threat.halfSize.x - halfSize.x;
                const float gapY = std::fabs(p.y - cy) - threat.halfSize.y - halfSize.y;
                if (gapX < 12.0f && gapY < 14.0f) cost += (14.0f - gapY) * (2.0f - t);
            }
        }
        return cost;
    }

    std::vector<Threat> threats;
    std::map<const Enemy*, Vec2> lastSeen;
};

class WholeRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        engine::AudioEngine::shared().setBackend(std::make_unique<engine::RecordingAudioBackend>());
        engine::setEventSink(
            [this](const std::string& event, const std::vector<engine::EventField>& fields) {
                events.push_back(eventLine(event, fields));
            });
        GameFieldBaseScene::tutorial() = {};
        // As the runner does: simulated time from a fixed start, then the host's first surface.
        engine::Clock::useSimulatedTime(kClockStart);
        brinefallSetPaths(BRINEFALL_ASSETS, userData.path());
        brinefallSurfaceCreated(kWidthPixels, kHeightPixels);
    }

    void TearDown() override {
        resetEngine();
        engine::Clock::setSource({});
        writeScript();
    }

    // Delivers this frame's touches as the runner does (consecutive touches of one kind form
    // one set), then runs the frame.
    void runFrame() {
        std::vector<engine::HostTouch> set;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            set.push_back({pending[i].id, engine::Vec2(static_cast<float>(pending[i].x),
                                                       static_cast<float>(pending[i].y))});
            if (i + 1 == pending.size() || pending[i + 1].verb != pending[i].verb) {
                engine::Director::shared().touchDispatcher().handleTouches(phaseOf(pending[i].verb),
                                                                           set);
                set.clear();
            }
        }
        script.insert(script.end(), pending.begin(), pending.end());
        pending.clear();
        engine::Director::shared().mainLoop(kFrame);
        ++frame;
    }

    void runFrames(long count) {
        for (long i = 0; i < count; ++i) runFrame();
    }

    // A touch at a point of the visible area, delivered with the next frame.
    void touch(const char* verb, int id, const Vec2& point) {
        const engine::Director& director = engine::Director::shared();
        const float pixelsPerPoint = director.frameSize().height / director.visibleSize().height;
        pending.push_back(
            {frame, verb, id, std::lround(point.x * pixelsPerPoint),
             std::lround((director.visibleSize().height - point.y) * pixelsPerPoint)});
    }

    void tap(const Vec2& point) {
        touch("down", kTapTouch, point);
        runFrame();
        touch("up", kTapTouch, point);
        runFrame();
    }

    template <typename Screen>
    bool waitFor(long frames) {
        for (long i = 0; i < frames; ++i) {
            engine::Scene* running = engine::Director::shared().getRunningScene();
            if (running && !running->getChildren().empty() &&
                dynamic_cast<Screen*>(running->getChildren().front())) {
                return true;
            }
            runFrame();
        }
        return false;
    }

    bool logged(const std::string& name) const { return indexOf(name) < events.size(); }

    std::size_t indexOf(const std::string& prefix) const {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].rfind(prefix, 0) == 0) return i;
        }
        return events.size();
    }

    std::vector<std::string> sequenceOf(const std::vector<std::string>& names) const {
        std::vector<std::string> found;
        for (const std::string& event : events) {
            const std::string name = event.substr(0, event.find(' '));
            if (std::find(names.begin(), names.end(), name) != names.end()) found.push_back(name);
        }
        return found;
    }

    void note(const std::string& text) {
        notes.push_back("# frame " + std::to_string(frame) + ": " + text);
    }

    std::vector<std::string> events;
    long frame = 0;

private:
    static engine::TouchPhase phaseOf(const std::string& verb) {
        if (verb == "down") return engine::TouchPhase::Begin;
        return verb == "move" ? engine::TouchPhase::Move : engine::TouchPhase::End;
    }

    void writeScript() const {
        const char* path = std::getenv("BRINEFALL_WHOLE_RUN_SCRIPT");
        if (!path) return;
        std::ofstream out(path);
        for (const std::string& line : notes) out << line << "\n";
        for (const ScriptedTouch& t : script) {
            out << t.frame << " " << t.verb << " " << t.id << " " << t.x << " " << t.y << "\n";
        }
    }

    TempDir userData;
    std::vector<ScriptedTouch> pending;
    std::vector<ScriptedTouch> script;
    std::vector<std::string> notes;
};

TEST_F(WholeRunTest, ReachesABossShootsItDownDiesAndRestarts) {
    GameController* layout = GameController::sharedGameController();
    ASSERT_TRUE(waitFor<MainMenu>(600)) << "the splash never handed over to the main menu";
    tap(layout->getPositionOfUIItem("GUI_StartButton-image"));
    ASSERT_TRUE(waitFor<CharacterMenu>(10));
    tap(layout->getPositionOfUIItem("GUI_ContinueButton-image"));
    ASSERT_TRUE(waitFor<GameFieldBaseScene>(10));
    GameFieldBaseScene* play = GameFieldBaseScene::shared();
    ASSERT_NE(play, nullptr);
    GameFieldScene* field = play->getField();
    Player* character = field->getPlayer();
    note("the run starts");

    // One finger steers from the left of the screen, another holds the fire control.
    const engine::Size visible = engine::Director::shared().visibleSize();
    const Vec2 steerStart(visible.width * 0.25f, visible.height / 2);
    const Vec2 fireAt(visible.width * 0.9f, visible.height / 2);
    const Vec2 anchor = steerStart - field->getSteerOffset();
    touch("down", kSteerTouch, steerStart);
    runFrame();
    touch("down", kFireTouch, fireAt);
    runFrame();

    Pilot pilot;
    const Vec2 halfSize = bodyHalfSize(character->characterSprite, 0.7f * 0.8f);
    bool firing = true;
    while (frame < kFrameBudget && !play->gameOver) {
        pilot.observe(*field);
        const Vec2 at = character->position;
        const Vec2 home = field->getHomePosition();
        Vec2 target(home.x, at.y);
        if (!logged("boss_dead")) {
            const BossEnemy* boss = field->getBossRing()[0];
            const bool fighting = boss && !boss->dead && boss->sprite;
            const Threat* prey = pilot.nextToShoot(at);
            if (prey) {
                target.y = pilot.chooseHeight(at, halfSize, prey->position.y, 1.0f, prey);
            } else {
                target.y = pilot.chooseHeight(
                    at, halfSize, fighting ? boss->getCurrentPos().y : visible.height / 2,
                    fighting ? 0.3f : 0.02f);
            }
        } else {
            // The boss is down: stop shooting and fly into the next thing that comes.
            if (firing) {
                touch("up", kFireTouch, fireAt);
                firing = false;
                note("the boss is down; the pilot goes for the next obstacle");
            }
            if (const Threat* next = pilot.nearestThreat(at)) target = next->position;
        }
        const Vec2 offset((target.x - home.x) / character->speed.x,
                          (target.y - home.y) / character->speed.y);
        touch("move", kSteerTouch, anchor + offset);
        runFrame();
    }
    ASSERT_TRUE(play->gameOver) << "no game over within the frame budget; events so far: "
                                << events.size();
    note("game over");

    // The host finishes its rating step; then the restart button works.
    touch("up", kSteerTouch, anchor);
    runFrames(30);
    QX::GameCenter::doneRateAction();
    runFrame();
    const engine::Node* overScene = play->getChildByTag(GameFieldBaseScene::kGameOverTag);
    ASSERT_NE(overScene, nullptr);
    const auto* over = static_cast<const GameOverScene*>(overScene->getChildren().front());
    ASSERT_NE(over->gameMenu, nullptr);
    const engine::Node* restart = over->gameMenu->getChildren().back();
    const engine::Size size = restart->getContentSize();
    tap(restart->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    runFrames(30);
    note("restarted");

    EXPECT_FALSE(play->gameOver);
    EXPECT_FALSE(field->isGameOver());
    EXPECT_GT(play->distance, 0.0f);
    EXPECT_LT(play->distance, 10.0f);
    EXPECT_EQ(sequenceOf({"boss_called", "boss_arrived", "boss_dead", "game_over", "run_restart"}),
              (std::vector<std::string>{"boss_called", "boss_arrived", "boss_dead", "game_over",
                                        "run_restart"}));
    EXPECT_LT(indexOf("kill boss=1"), indexOf("boss_dead"));
    // The run ended past the first boss mark.
    ASSERT_LT(indexOf("game_over"), events.size());
    EXPECT_GE(
        std::atoi(events[indexOf("game_over")].c_str() + std::string("game_over distance=").size()),
        500)
        << events[indexOf("game_over")];
    EXPECT_NE(indexOf("scene_push layer=GameFieldBaseScene"), events.size());
}

}  // namespace
