/*
 * Tests how a field fills and empties: what appears when, what the actor rings evict, how coins
 * are picked up, how a boss is announced, and what restart, pause and game over leave behind. Each
 * test starts a field through the fixture, switches spawning on where it needs it, advances time
 * frame by frame and reads the field's state between frames. In the rings slot 0 holds the newest
 * actor, so a changed slot 0 marks a spawn. Tests that look at an actor after the field has let it
 * go keep their own reference to it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/actors/BossEnemy.h"
#include "Classes/actors/Enemy.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/game/test_enemy_fixture.h"
#include "tests/game/test_field_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

class FieldSpawnTest : public FieldTest {
protected:
    // The first spawn `first` seconds in, each later one `shortest` to `longest` seconds after
    // the one before, to within a frame.
    static void expectSpawnTimes(const std::vector<float>& spawnTimes, float first, float shortest,
                                 float longest, const char* what) {
        // A failed ASSERT returns from this helper only, not from the test that called it; here it
        // keeps the first spawn time from being read out of an empty vector.
        ASSERT_GE(spawnTimes.size(), 2u);
        // Spawns can only be seen at frame boundaries, so a time may be off by one frame. The
        // extra hundredth absorbs rounding in the float arithmetic.
        EXPECT_NEAR(spawnTimes[0], first, kFrame * 1.01f);
        for (std::size_t i = 1; i < spawnTimes.size(); ++i) {
            const float interval = spawnTimes[i] - spawnTimes[i - 1];
            EXPECT_GE(interval, shortest - kFrame * 1.01f) << what << " " << i;
            EXPECT_LE(interval, longest + kFrame * 1.01f) << what << " " << i;
        }
    }
};

// Holds a reference, so a test can look at an actor after the field let it go.
template <typename T>
struct Held {
    // Retain and release are paired by scope, and copying is deleted because a copied holder would
    // release the same reference twice.
    explicit Held(T* object) : ref(object) { ref->retain(); }
    ~Held() { ref->release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return ref; }
    T* ref;
};

TEST_F(FieldSpawnTest, TheCharacterRestsAtItsHomeInEitherOrientation) {
    struct Case {
        const char* orientation;
        float frameWidth, frameHeight;
        Vec2 home;
    };
    for (const Case& c :
         {Case{"Landscape", 1280, 720, Vec2(60, 160)}, Case{"Portrait", 720, 1280, Vec2(90, 80)}}) {
        SCOPED_TRACE(c.orientation);
        engine::Director::shared().reset();
        useScreen(c.frameWidth, c.frameHeight);
        // The override has to sit between the reset and startField, since the field takes its
        // orientation from the configuration while it is being created.
        if (std::string(c.orientation) != "Landscape") {
            overrideConfig("GameInfo.plist",
                           {{"<string>Landscape</string>", "<string>Portrait</string>"}});
        }
        startField();
        EXPECT_EQ(field->isLandscape(), std::string(c.orientation) == "Landscape");
        EXPECT_EQ(field->getHomePosition(), c.home);
        EXPECT_EQ(player->position, Vec2()) << "it glides in from the corner";
        EXPECT_EQ(player->landscape, field->isLandscape());
        runSeconds(2.0f);
        EXPECT_NEAR(player->position.x, c.home.x, 1e-3);
        EXPECT_NEAR(player->position.y, c.home.y, 1e-3);
    }
}

// The resting point is home plus the finger's movement times the speed, clamped to the screen.
// With speed (2, 0.5) a move of (50, 20) gives (60 + 100, 160 + 10) = (160, 170). In the corner
// case (460, -295) times 1.2 gives (612, -194), which is clamped to (480, 0).
TEST_F(FieldSpawnTest, SteeringCoversAFifthOfTheWayToHomePlusTheScaledOffset) {
    struct Case {
        const char* name;
        Vec2 speed;
        Vec2 landing, movedTo;
        Vec2 rest;
    };
    // Home is (60, 160).
    const Case cases[] = {
        {"point for point", Vec2(1, 1), Vec2(200, 100), Vec2(250, 120), Vec2(110, 180)},
        {"vertical only", Vec2(0, 1), Vec2(200, 100), Vec2(250, 120), Vec2(60, 180)},
        {"faster than the finger", Vec2(2, 0.5f), Vec2(200, 100), Vec2(250, 120), Vec2(160, 170)},
        {"stopped at the screen's corner", Vec2(1.2f, 1.2f), Vec2(10, 300), Vec2(470, 5),
         Vec2(480, 0)},
    };
    startField();
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart puts the character back at (0, 0) and clears the offset, so the cases don't
        // build on each other and the one-frame check below has a known starting point.
        field->restart();
        player->speed = c.speed;
        step(kFrame);
        // From (0, 0) with no offset yet: four fifths of (-60, -160) from home.
        EXPECT_NEAR(player->position.x, 12.0f, 1e-4);
        EXPECT_NEAR(player->position.y, 32.0f, 1e-4);
        touch(TouchPhase::Begin, id, c.landing);
        touch(TouchPhase::Move, id, c.movedTo);
        touch(TouchPhase::End, id, c.movedTo);
        // Each frame leaves four fifths of the remaining distance, so after 180 frames nothing
        // measurable is left.
        runSeconds(3.0f);
        EXPECT_NEAR(player->position.x, c.rest.x, 1e-3);
        EXPECT_NEAR(player->position.y, c.rest.y, 1e-3);
        ++id;
    }
}

TEST_F(FieldSpawnTest, TheThirtyThirdActorOfARingEvictsTheOldest) {
    startField();
    struct Case {
        const char* name;
        std::function<void()> spawn;
        std::function<engine::Node*(int)> slot;
    };
    const Case cases[] = {
        {"obstacles and projectiles share a ring",
         [this] {
             // The first call finds the ring empty and adds an obstacle, and all later calls add
             // projectiles. The obstacle is thus pushed out by projectiles, which shows that the
             // two share one ring.
             if (field->getEnemyRing()[0] == nullptr) {
                 field->addEnemy();
             } else {
                 field->addProjectile(ShipShot, Vec2(300, 100));
             }
         },
         [this](int slot) { return field->getEnemyRing()[slot]; }},
        {"coins", [this] { field->addCoin(0); },
         [this](int slot) { return field->getCoinRing()[slot]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spawn();
        // Without this reference the evicted actor could be destroyed, and the later checks would
        // read freed memory.
        Held<engine::Node> oldest(c.slot(0));
        // The first spawn took slot 0, so after the second the oldest is in slot 1, and after the
        // 32nd it is in slot 31, the last one. The next spawn has no slot left for it.
        for (int spawned = 2; spawned <= 32; ++spawned) {
            c.spawn();
            ASSERT_EQ(c.slot(spawned - 1), oldest.ref) << "moves up one slot per spawn";
        }
        c.spawn();
        EXPECT_NE(c.slot(0), oldest.ref);
        for (int slot = 0; slot < 32; ++slot) EXPECT_NE(c.slot(slot), oldest.ref);
        EXPECT_EQ(oldest->getParent(), nullptr) << "the evicted actor left the field";
        EXPECT_EQ(c.slot(0)->getParent(), field);
    }
}

TEST_F(FieldSpawnTest, EvictedActorsGiveBackTheirBodies) {
    startField();
    field->addCoin(0);
    Held<Coin> coin(static_cast<Coin*>(field->getCoinRing()[0]));
    field->addProjectile(ShipShot, Vec2(300, 100));
    Held<Enemy> shot(field->getEnemyRing()[0]);
    ASSERT_NE(coin->body, nullptr);
    ASSERT_NE(shot->body, nullptr);
    // One actor is already in each ring, so these 32 rounds bring each to its 33rd spawn, just
    // enough to push out the first.
    for (int spawned = 0; spawned < 32; ++spawned) {
        field->addCoin(1);
        field->addProjectile(ShipShot, Vec2(300, 100));
    }
    EXPECT_EQ(coin->body, nullptr);
    EXPECT_EQ(shot->body, nullptr);
}

// A ratio of 4 means the first coin after 4 s and later gaps between half the ratio and the whole
// ratio. Setting the other kind to 0 keeps its coins from mixing into the measured times.
TEST_F(FieldSpawnTest, CoinsOfAKindWithRatioFourFollowEveryTwoToFourSeconds) {
    // Kind 0 comes every 4 s; kind 1 (ratio 0) never comes.
    overrideConfig("GameInfo.plist", {{"<key>OC_ComingRatio</key>\n\t\t\t<string>2</string>",
                                       "<key>OC_ComingRatio</key>\n\t\t\t<string>4</string>"},
                                      {"<key>OC_ComingRatio</key>\n\t\t\t<string>11</string>",
                                       "<key>OC_ComingRatio</key>\n\t\t\t<string>0</string>"}});
    startField();
    ASSERT_EQ(field->getPrefabs().coinKinds[0].comingRatio, 4.0f);
    field->setEnemySpawn(true);
    std::vector<float> spawnTimes;
    const Coin* newest = nullptr;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        step(kFrame);
        // The newest coin sits in slot 0, so a different pointer there means a spawn in this
        // frame. With gaps of at least 2 s, 60 s bring fewer than 32 coins, so the ring never
        // overflows.
        if (field->getCoinRing()[0] != newest) {
            newest = field->getCoinRing()[0];
            spawnTimes.push_back(frame * kFrame);
            EXPECT_EQ(newest->reward, field->getPrefabs().coinKinds[0].reward);
        }
    }
    expectSpawnTimes(spawnTimes, 4.0f, 2.0f, 4.0f, "coin");
}

TEST_F(FieldSpawnTest, ObstaclesComeTwoSecondsAfterSpawningStartsThenEveryPointEightToTwo) {
    startField();
    // Five idle seconds are longer than the 2 s first interval. The later check for a first spawn
    // 2 s after the switch also shows that idle time isn't counted.
    runSeconds(5.0f);
    EXPECT_EQ(field->getEnemyRing()[0], nullptr) << "nothing spawns while idle";
    field->setEnemySpawn(true);
    std::vector<float> spawnTimes;
    const Enemy* newest = nullptr;
    for (int frame = 1; frame <= 60 * 40; ++frame) {
        step(kFrame);
        if (field->getEnemyRing()[0] != newest) {
            newest = field->getEnemyRing()[0];
            spawnTimes.push_back(frame * kFrame);
            EXPECT_EQ(newest->gameField, nullptr);
        }
    }
    expectSpawnTimes(spawnTimes, 2.0f, 0.8f, 2.0f, "obstacle");
}

TEST_F(FieldSpawnTest, TwoCoinsCollectedInOneStepBothVanishWithTheirBodies) {
    startField();
    runSeconds(1.0f);  // the character's body has reached its place
    collectCoinsOnContact();
    field->addCoin(0);
    Held<Coin> first(field->getCoinRing()[0]);
    field->addCoin(1);
    Held<Coin> second(field->getCoinRing()[0]);
    // This coin is added last, so it holds slot 0 and isn't moved onto the character. It shows
    // that removing the two older coins leaves their neighbour and its body alone.
    field->addCoin(0);
    Held<Coin> elsewhere(field->getCoinRing()[0]);
    moveOntoCharacter(first.ref);
    moveOntoCharacter(second.ref);
    // Counted after all three coins exist and before the step, so the difference of two comes from
    // the collected coins alone.
    const int bodies = field->getWorld()->GetBodyCount();

    step(kFrame);
    for (Coin* coin : {first.ref, second.ref}) {
        EXPECT_FALSE(field->getCoinRing().holds(coin));
        EXPECT_EQ(coin->getParent(), nullptr);
        EXPECT_EQ(coin->body, nullptr);
    }
    EXPECT_EQ(field->getWorld()->GetBodyCount(), bodies - 2);
    EXPECT_EQ(field->getCoinRing()[0], elsewhere.ref);
    EXPECT_NE(elsewhere->body, nullptr);
    // A count of one means that both the ring and the scene graph have released the coin.
    EXPECT_EQ(first.ref->referenceCount(), 1u) << "only this test holds it now";
}

TEST_F(FieldSpawnTest, APickupOutsideTheStepWaitsForTheNextStepAndCountsOnce) {
    startField();
    field->addCoin(0);
    Held<Coin> coin(field->getCoinRing()[0]);
    field->pickupCoin(coin.ref);
    // The second call comes while the first pickup is still waiting for the step. If it were
    // queued again, the coin would be released twice and the reference count at the end would be
    // wrong.
    field->pickupCoin(coin.ref);
    EXPECT_EQ(coin->getParent(), nullptr) << "it vanishes at once";
    EXPECT_NE(coin->body, nullptr) << "its body waits for the step";
    step(kFrame);
    EXPECT_EQ(coin->body, nullptr);
    EXPECT_FALSE(field->getCoinRing().holds(coin.ref));
    field->pickupCoin(coin.ref);  // no longer on the field: nothing happens
    step(kFrame);
    EXPECT_EQ(coin.ref->referenceCount(), 1u);
}

// The warning appears 3 s after the call and the boss 7.5 s after it. The runs below add up to 2
// s, then a little over 3 s, then a little over 7.5 s, with the extra frame making sure each mark
// is passed.
TEST_F(FieldSpawnTest, ABossIsAnnouncedShownAndBroughtInWhileFurtherCallsAreIgnored) {
    startField();
    const engine::Size screen = engine::Director::shared().visibleSize();
    field->addBoss();
    EXPECT_FALSE(field->isBossIncoming()) << "ignored while idle";
    field->setEnemySpawn(true);
    field->addBoss();
    ASSERT_TRUE(field->isBossIncoming());
    EXPECT_FALSE(field->getIsEnemySpawn());
    // Read right after the call that chose it, because the warning image, the boss type and the
    // defeat flag are all checked against this kind.
    const int kind = field->getNextBossKind();

    runSeconds(2.0f);
    // A call that restarted the announcement would set the timer back to 0; the check below
    // expects it to stay at 2 s.
    field->addBoss();
    EXPECT_NEAR(field->getBossWarningTimer(), 2.0f, 1e-3) << "a call during the announcement";
    runSeconds(1.0f + kFrame);
    ASSERT_NE(field->getBossWarningSprite(), nullptr);
    EXPECT_EQ(field->getBossWarningSprite()->getPosition(),
              Vec2(screen.width / 2, screen.height / 2));
    EXPECT_EQ(field->getBossWarningSprite()->getZOrder(), 100);
    EXPECT_EQ(field->getBossWarningSprite()->getSpriteFrame(),
              engine::SpriteFrameCache::shared().spriteFrameByName(
                  field->getPrefabs().bossKinds[kind].textImageName));
    runSeconds(4.5f);
    EXPECT_FALSE(field->isBossIncoming());
    EXPECT_EQ(field->getBossWarningSprite(), nullptr);
    BossEnemy* boss = field->getBossRing()[0];
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossType, field->getPrefabs().bossKinds[kind].bossType);
    EXPECT_EQ(boss->gameField, field);
    EXPECT_NE(boss->body, nullptr);

    field->addBoss();
    EXPECT_FALSE(field->isBossIncoming()) << "a call during the fight";
    EXPECT_FALSE(field->getIsEnemySpawn());

    // Reports the defeat directly instead of shooting the boss down, which is enough to switch
    // spawning back on and allow the next call.
    field->handleBossDead();
    EXPECT_TRUE(field->getIsEnemySpawn());
    EXPECT_TRUE(field->getBossesKilled()[kind]);
    EXPECT_EQ(field->getBossesKilledCount(), 1);
    field->addBoss();
    EXPECT_TRUE(field->isBossIncoming()) << "the next boss is announced";
}

TEST_F(FieldSpawnTest, DefeatingTheThirdBossTwiceSetsItsFlagAndCountsTwo) {
    startField();
    field->setEnemySpawn(true);
    for (int fight = 0; fight < 2; ++fight) {
        // The boss kind is drawn at random inside addBoss, so the generator is seeded immediately
        // before it. The assertion on the kind confirms that the draw gave 2.
        srand48(seedDrawing(NUM_BOSSES, 2));
        field->addBoss();
        ASSERT_EQ(field->getNextBossKind(), 2);
        // The defeat is reported during the announcement, before any boss has arrived. The flag is
        // per kind and stays true, while the count goes up with each report, so two defeats of one
        // kind give one flag and a count of 2.
        field->handleBossDead();
    }
    const bool* killed = field->getBossesKilled();
    EXPECT_EQ(std::vector<bool>(killed, killed + NUM_BOSSES),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(field->getBossesKilledCount(), 2);
}

// Time isn't split into smaller steps: a long frame triggers each timer at most once, however many
// intervals fit into it.
TEST_F(FieldSpawnTest, AVeryLongFrameIsAppliedInOnePiece) {
    startField();
    field->setEnemySpawn(true);
    step(12.0f);  // longer than every spawn interval of the shipped kinds
    EXPECT_EQ(field->getEnemyRing().occupiedCount(), 1) << "one obstacle per frame at most";
    EXPECT_EQ(field->getCoinRing().occupiedCount(), field->getPrefabs().coinKindCount)
        << "one coin per kind at most";

    field->addBoss();
    // Eight seconds pass both the 3 s warning mark and the 7.5 s arrival in a single frame, so the
    // warning must not outlast the boss's entrance.
    step(8.0f);
    EXPECT_FALSE(field->isBossIncoming());
    EXPECT_EQ(field->getBossWarningSprite(), nullptr) << "no warning is left behind";
    EXPECT_NE(field->getBossRing()[0], nullptr);
}

TEST_F(FieldSpawnTest, SpeedFactorGrowsWhileSpawningAndIsHalvedWhenTheBossArrives) {
    startField();
    EXPECT_EQ(field->getSpeedFactor(), 1.0f);
    runSeconds(3.0f);
    EXPECT_EQ(field->getSpeedFactor(), 1.0f) << "no growth while idle";
    field->setEnemySpawn(true);
    runSeconds(15.0f);
    const float called = field->getSpeedFactor();
    // The factor grows by 0.04 per second of spawning, so 15 s add 0.6 to the initial 1.
    EXPECT_NEAR(called, 1.6f, 1e-3);
    field->addBoss();
    runSeconds(7.4f);
    EXPECT_EQ(field->getSpeedFactor(), called) << "no growth during the announcement";
    // At 7.4 s the boss is still due. Stepping singly stops on the very frame it arrives, and the
    // limit of 12 frames, 0.2 s, keeps a boss that never comes from hanging the test.
    for (int frame = 0; frame < 12 && field->isBossIncoming(); ++frame) step(kFrame);
    ASSERT_NE(field->getBossRing()[0], nullptr);
    EXPECT_EQ(field->getSpeedFactor(), called * 0.5f);
    EXPECT_EQ(field->getBossRing()[0]->speedFactor, called * 0.5f) << "written before its update";

    field->handleBossDead();
    runSeconds(1.0f);
    // Growth resumes from the halved value, not from the value before the call: 0.8 plus one
    // second's 0.04 gives 0.84.
    EXPECT_NEAR(field->getSpeedFactor(), called * 0.5f + 0.04f, 1e-4);
}

// The setup makes sure that everything restart has to clear is really there: actors, a warning, a
// defeated boss, a steering finger and a fire finger. The pause is set last and has to survive the
// restart.
TEST_F(FieldSpawnTest, RestartEmptiesTheFieldButKeepsTheTimers) {
    startField();
    field->setEnemySpawn(true);
    runSeconds(9.3f);
    field->addBoss();
    runSeconds(3.5f);  // the warning is up
    ASSERT_NE(field->getBossWarningSprite(), nullptr);
    field->handleBossDead();
    touch(TouchPhase::Begin, 1, Vec2(200, 100));
    touch(TouchPhase::Move, 1, Vec2(220, 110));
    touch(TouchPhase::Begin, 2, Vec2(400, 100));
    field->setPause(true);

    // Taken while the field is paused, so these are the exact values the restart must keep.
    const float enemyTimer = field->getEnemySpawnTimer();
    const float coinTimers[] = {field->getCoinTimer(0), field->getCoinTimer(1)};
    const int bossKind = field->getNextBossKind();
    Player* const character = player;
    ASSERT_NE(field->getEnemyRing()[0], nullptr);
    ASSERT_NE(field->getCoinRing()[0], nullptr);
    // Empties the record, so the music call found last below was made by the restart.
    audio->clear();

    field->restart();
    EXPECT_EQ(field->getEnemySpawnTimer(), enemyTimer);
    EXPECT_EQ(field->getCoinTimer(0), coinTimers[0]);
    EXPECT_EQ(field->getCoinTimer(1), coinTimers[1]);
    EXPECT_EQ(field->getNextBossKind(), bossKind);
    EXPECT_TRUE(field->isPaused());
    EXPECT_EQ(field->getPlayer(), character);

    EXPECT_EQ(field->getEnemyRing().occupiedCount(), 0);
    EXPECT_EQ(field->getCoinRing().occupiedCount(), 0);
    EXPECT_EQ(field->getBossRing().occupiedCount(), 0);
    // What is left in the world is the character's own body and those of its bullets, which belong
    // to the player and not to the rings.
    EXPECT_EQ(field->getWorld()->GetBodyCount(), 1 + Player::kBulletCount);
    EXPECT_EQ(field->getBossWarningSprite(), nullptr);
    EXPECT_EQ(field->getBossesKilledCount(), 0);
    EXPECT_FALSE(field->getBossesKilled()[bossKind]);
    EXPECT_TRUE(field->getIsEnemySpawn());
    EXPECT_FALSE(field->isBossIncoming());
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(field->getSpeedFactor(), 1.0f);
    EXPECT_EQ(player->position, Vec2());
    EXPECT_EQ(field->getSteerOffset(), Vec2());
    EXPECT_EQ(field->getTilt(), 0.0f);
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls().back().kind, engine::AudioCall::Kind::PlayMusic);
    EXPECT_NE(audio->calls().back().path.find("Sounds/run_theme.ogg"), std::string::npos);
    EXPECT_TRUE(audio->calls().back().loop);

    // Both roles were freed: the old fingers steer and fire no more, and with no fire touch
    // left the gun is silent at once rather than firing on until a new touch lifts.
    EXPECT_FALSE(player->firing);
    touch(TouchPhase::Move, 1, Vec2(260, 130));
    EXPECT_EQ(field->getSteerOffset(), Vec2());
    touch(TouchPhase::Move, 2, Vec2(420, 100));
    EXPECT_FALSE(player->firing) << "the fire finger no longer holds the role";

    // The first obstacle comes when the kept timer reaches the interval.
    field->setPause(false);
    int frames = 0;
    // The limit of 200 frames, about 3.3 s, is longer than a full first interval, so a missing
    // obstacle fails the check below instead of looping forever.
    while (field->getEnemyRing()[0] == nullptr && frames < 200) {
        step(kFrame);
        ++frames;
    }
    // Only the rest of the 2 s interval is left to wait. A kept timer of 1.25 s, for example,
    // would leave 0.75 s, or 45 frames.
    EXPECT_NEAR(frames * kFrame, 2.0f - enemyTimer, kFrame * 1.01f);
}

TEST_F(FieldSpawnTest, GameOverInsideTheStepStillFinishesTheFrame) {
    startField();
    field->setEnemySpawn(true);
    runSeconds(2.5f);  // an obstacle is on its way
    Enemy* obstacle = field->getEnemyRing()[0];
    ASSERT_NE(obstacle, nullptr);
    field->addCoin(0);
    Coin* coin = field->getCoinRing()[0];

    // The collision rules end the run from inside the physics step.
    struct EndsTheRun : b2ContactListener {
        GameFieldScene* field = nullptr;
        void BeginContact(b2Contact* contact) override {
            // Disabling the contact keeps Box2D from pushing the two bodies apart in this step, so
            // the movement checked later doesn't come from a collision response.
            contact->SetEnabled(false);
            field->setGameOver(true);
        }
    } rules;
    rules.field = field;
    field->getWorld()->SetContactListener(&rules);
    touch(TouchPhase::Begin, 1, Vec2(400, 100));
    moveOntoCharacter(coin);
    const Vec2 obstacleBefore = obstacle->getCurrentPos();
    const Vec2 coinBefore = coin->getPosition();
    // After 2.5 s the character is resting at home, where steering would move it no further.
    // Setting it elsewhere gives the last frame a visible distance to cover.
    player->setPosition(Vec2(100, 100));
    const Vec2 characterBefore = player->position;
    const float elapsedBefore = player->elapsed;
    audio->clear();

    step(kFrame);
    ASSERT_TRUE(field->isGameOver());
    EXPECT_NE(obstacle->getCurrentPos(), obstacleBefore) << "the actors moved once more";
    EXPECT_NE(coin->getPosition(), coinBefore);
    EXPECT_NE(player->position, characterBefore) << "the character was steered once more";
    EXPECT_GT(player->elapsed, elapsedBefore) << "and updated";
    EXPECT_FALSE(player->firing);
    bool gameOverMusic = false;
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.kind == engine::AudioCall::Kind::PlayMusic) {
            // Each music call overwrites the result, so the last one decides: it has to be the
            // game-over track, played without looping.
            gameOverMusic =
                call.path.find("Sounds/game_over.ogg") != std::string::npos && !call.loop;
        }
    }
    EXPECT_TRUE(gameOverMusic) << "the game-over sound plays once";
    EXPECT_FALSE(player->gunSoundPlaying) << "the gun falls silent with the run";

    const Vec2 frozenObstacle = obstacle->getCurrentPos();
    const Vec2 frozenCharacter = player->position;
    const float frozenSpeed = field->getSpeedFactor();
    runSeconds(3.0f);
    EXPECT_EQ(obstacle->getCurrentPos(), frozenObstacle);
    EXPECT_EQ(player->position, frozenCharacter);
    EXPECT_EQ(field->getSpeedFactor(), frozenSpeed);
    // The world keeps a plain pointer to the listener, and the listener is a local of this test,
    // so it is detached before it goes out of scope.
    field->getWorld()->SetContactListener(nullptr);
}

TEST_F(FieldSpawnTest, TheGunFallsSilentWhenTheFieldStopsSteppingTheCharacter) {
    struct Case {
        const char* name;
        std::function<void(GameFieldScene*)> stop;
    };
    // The actions take the field as an argument because each case creates its own after this table
    // has been built.
    for (const Case& c : {Case{"pause", [](GameFieldScene* f) { f->setPause(true); }},
                          Case{"game over", [](GameFieldScene* f) { f->setGameOver(true); }}}) {
        SCOPED_TRACE(c.name);
        field = nullptr;
        engine::Director::shared().reset();
        useScreen(480, 320);
        startField();
        touch(TouchPhase::Begin, 1, Vec2(400, 100));
        runSeconds(0.5f);
        ASSERT_TRUE(player->gunSoundPlaying);
        // The id is noted before the stop, so the recorded StopEffect can be matched to the gun's
        // sound and not to some other effect.
        const unsigned gun = player->gunSoundId;
        audio->clear();
        c.stop(field);
        EXPECT_FALSE(player->gunSoundPlaying);
        bool stopped = false;
        for (const engine::AudioCall& call : audio->calls()) {
            stopped =
                stopped || (call.kind == engine::AudioCall::Kind::StopEffect && call.handle == gun);
        }
        EXPECT_TRUE(stopped);
    }
}

// The fraction of the clock is dropped, so 1234.75 seeds with 1234. The first draw after
// startField must equal the first draw after that seed, which also means that creating the field
// uses up no random numbers.
TEST_F(FieldSpawnTest, TheFieldSeedsTheGeneratorFromTheEnginesClock) {
    engine::Clock::useSimulatedTime(1234.75);
    startField();
    const long drawn = lrand48();
    srand48(1234);
    EXPECT_EQ(drawn, lrand48());
}

TEST_F(FieldSpawnTest, WithoutACoinSectionNoCoinsEverCome) {
    // Renaming the key hides the section from the loader without changing the structure of the
    // file.
    overrideConfig("GameInfo.plist", {{"<key>GFO_Coins</key>", "<key>Unused_Coins</key>"}});
    startField();
    field->setEnemySpawn(true);
    // A direct request for a coin has to be harmless too, not only the timers, when no coin kinds
    // are loaded.
    field->addCoin(0);
    runSeconds(30.0f);
    EXPECT_EQ(field->getCoinRing().occupiedCount(), 0);
    EXPECT_NE(field->getEnemyRing()[0], nullptr);
}

TEST_F(FieldSpawnTest, TheCharacterAndTheActorsGiveBackTheirBodiesBeforeTheWorldGoes) {
    startField();
    field->setEnemySpawn(true);
    runSeconds(3.0f);
    field->addCoin(0);
    field->addProjectile(ShipShot, Vec2(300, 100));
    Held<Player> character(player);
    // Slot 0 now holds the projectile added just above, so that is the actor kept here; it lives
    // in the same ring as the obstacles.
    Held<Enemy> obstacle(field->getEnemyRing()[0]);
    Held<Coin> coin(field->getCoinRing()[0]);
    ASSERT_NE(character->body, nullptr);
    ASSERT_NE(obstacle->body, nullptr);

    // The three holders keep the actors alive past this point, so their body pointers can be
    // checked after the world that owned the bodies has gone.
    engine::Director::shared().reset();  // the field and its world go
    field = nullptr;
    EXPECT_EQ(character->body, nullptr);
    for (b2Body* bullet : character->bulletBodies) EXPECT_EQ(bullet, nullptr);
    EXPECT_EQ(obstacle->body, nullptr);
    EXPECT_EQ(coin->body, nullptr);
    // What outlives the field still steps without reaching into the old world.
    character->update(kFrame);
    coin->update(kFrame);
}

}  // namespace
