/*
 * Checks what a physics step does when bullets, the character, enemies and coins overlap. Each
 * test puts actors in place, fires a bullet or moves the character onto them, steps the world and
 * then reads the actors' fields, the play scene's counters and the logged events. The character
 * waits at kElsewhere until a test brings it over, so that a contact at kSpot comes from what the
 * test put there. The table tests run all their cases on one field and therefore take each enemy's
 * body away before the next case.
 */
#include <box2d/box2d.h>

#include <cstdio>
#include <regex>
#include <string>

#include "Classes/field/ContactListener.h"
#include "tests/game/test_play_scene_support.h"

namespace {

const engine::Vec2 kSpot(300.0f, 160.0f);
const engine::Vec2 kElsewhere(100.0f, 60.0f);

class ContactRulesTest : public ContactTest {
protected:
    void SetUp() override {
        ContactTest::SetUp();
        moveCharacterTo(kElsewhere);
        // The character starts in the corner; keep it clear of every placed actor.
        stepWorld();
    }

    // The child found by its tag converts to true, and a null result to false.
    bool runEnded() const { return play->getChildByTag(GameFieldBaseScene::kGameOverTag); }
};

TEST_F(ContactRulesTest, BulletOnAnEnemyFollowsItsState) {
    struct Case {
        const char* name;
        bool grabber;
        bool holdsCharacter;
        bool alreadyDead;
        bool retired;
        float healthAfter;
        float flash;
    };
    // A bullet takes 1 off the health: the living enemy goes from 3 to 2, flashes and uses up the
    // bullet. An empty grabber uses up the bullet too but keeps its 3; once it holds the character
    // it is hit like a living enemy. The dying one lets the bullet fly on, so its `retired` is
    // false.
    const Case cases[] = {
        {"living", false, false, false, true, 2.0f, 1.0f},
        {"dying", false, false, true, false, 0.0f, 0.0f},
        {"empty grabber", true, false, false, true, 3.0f, 0.0f},
        {"grabber holding the character", true, true, false, true, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* enemy = placeEnemy(kSpot, c.alreadyDead ? 1.0f : 3.0f);
        enemy->grabber = c.grabber;
        if (c.holdsCharacter) enemy->grabbedPlayer = character();
        if (c.alreadyDead) {
            ASSERT_TRUE(enemy->damage(1.0f));
        }
        // Read after the direct hit above, so that only the bullet could change the count.
        const int killsBefore = play->kills;

        fireBulletAt(kSpot);
        stepWorld();

        EXPECT_EQ(bulletInFlight(), !c.retired);
        EXPECT_FLOAT_EQ(enemy->health, c.healthAfter);
        EXPECT_FLOAT_EQ(enemy->hitFlash, c.flash);
        EXPECT_EQ(enemy->dead, c.alreadyDead);
        EXPECT_EQ(play->kills, killsBefore);
        EXPECT_FALSE(runEnded());
        enemy->destroyPhysics(field()->getWorld());
    }
}

TEST_F(ContactRulesTest, BulletThatKillsCountsOneKill) {
    Enemy* enemy = placeEnemy(kSpot, 1.0f);
    fireBulletAt(kSpot);
    stepWorld();

    EXPECT_TRUE(enemy->dead);
    EXPECT_FALSE(bulletInFlight());
    EXPECT_EQ(play->kills, 1);
    EXPECT_EQ(eventsNamed("kill"), std::vector<std::string>{"kill boss=0 kills=1"});
}

// Unfired bullets rest below the field, where obstacles leave it: they must score nothing.
// A bullet spends itself on the first enemy it hits, even when two touch it in one step.
TEST_F(ContactRulesTest, OnlyABulletInFlightHits) {
    const struct {
        const char* name;
        bool fired;
        int enemies;
        int kills;
    } cases[] = {
        {"parked bullet under an enemy", false, 1, 0},
        {"bullet in flight into two enemies at once", true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int killsBefore = play->kills;
        std::vector<Enemy*> enemies;
        for (int i = 0; i < c.enemies; ++i) enemies.push_back(placeEnemy(kSpot, 1.0f));
        b2Body* bullet = fireBulletAt(kSpot);
        // Firing and then taking the bullet back gives the unfired state, while the enemy at the
        // spot stays the same as in the other case.
        if (!c.fired) character()->removeBullet(bullet);
        stepWorld();

        EXPECT_EQ(play->kills - killsBefore, c.kills);
        EXPECT_FALSE(bulletInFlight());
        for (Enemy* enemy : enemies) enemy->destroyPhysics(field()->getWorld());
    }
}

TEST_F(ContactRulesTest, CharacterTouchingAnEnemy) {
    struct Case {
        const char* name;
        bool withBody;
        bool grabber;
        bool dead;
        bool seized;
        bool ends;
    };
    // Scenery has no body and so makes no contact, and a grabber seizes the character instead of
    // ending the run. The living enemy comes last because nothing in the loop undoes a game over,
    // which would still show in any case after it.
    const Case cases[] = {
        {"scenery", false, false, false, false, false},
        {"grabber", true, true, false, true, false},
        {"dead enemy", true, false, true, false, false},
        {"living enemy", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy* enemy = placeEnemy(kSpot, 1.0f, c.withBody);
        enemy->grabber = c.grabber;
        if (c.dead) {
            ASSERT_TRUE(enemy->damage(1.0f));
        }

        moveCharacterTo(kSpot);
        stepWorld();

        EXPECT_EQ(enemy->grabbedPlayer, c.seized ? character() : nullptr);
        EXPECT_EQ(runEnded(), c.ends);
        EXPECT_EQ(field()->isGameOver(), c.ends);
        // The next case starts clear of this enemy.
        moveCharacterTo(kElsewhere);
        enemy->destroyPhysics(field()->getWorld());
        stepWorld();
    }
}

// The balance report counts deaths by the kind that hit; the spawn says what came.
TEST_F(ContactRulesTest, AHitOnTheCharacterNamesTheKindThatHitIt) {
    field()->addEnemy();
    field()->addProjectile(ShipShot, kElsewhere + engine::Vec2(200.0f, 0.0f));
    // The ring gives the newest actor first: the projectile was added second and is at index 0,
    // the obstacle at index 1.
    Enemy* projectile = field()->getEnemyRing()[0];
    Enemy* obstacle = field()->getEnemyRing()[1];
    ASSERT_TRUE(projectile && obstacle);
    const std::string shot = field()->getPrefabs().projectileKinds[0].imageName;
    EXPECT_EQ(projectile->kindName, "projectile 0 (" + shot + ")");
    // The obstacle's kind is drawn at random, so only the form of its name can be checked.
    EXPECT_TRUE(std::regex_match(obstacle->kindName, std::regex(R"(obstacle \d+ \(.+\))")))
        << obstacle->kindName;
    char speed[32];
    // The event is compared as text, so the speed has to be printed in the same format as in the
    // log.
    std::snprintf(speed, sizeof speed, "%g", obstacle->speed);
    EXPECT_EQ(eventsNamed("obstacle_spawned"),
              std::vector<std::string>{"obstacle_spawned kind=" + obstacle->kindName +
                                       " speed=" + speed});

    // The old body goes and a new one is made after the changes, because initPhysics() gives a
    // body only to an enemy that destroys the character and places it where the sprite is at that
    // moment.
    obstacle->destroyPhysics(field()->getWorld());
    obstacle->destroyCharacter = true;  // whichever kind was drawn, scenery included
    obstacle->sprite->setPosition(kSpot);
    obstacle->initPhysics(field()->getWorld());
    moveCharacterTo(kSpot);
    stepWorld();
    EXPECT_EQ(eventsNamed("character_hit"),
              std::vector<std::string>{"character_hit by=" + obstacle->kindName});
}

TEST_F(ContactRulesTest, TwoLivingEnemiesInOneStepEndTheRunOnce) {
    placeEnemy(kSpot, 3.0f);
    placeEnemy(kSpot + engine::Vec2(4.0f, 0.0f), 3.0f);
    moveCharacterTo(kSpot);
    stepWorld();

    int overScreens = 0;
    // The children are counted one by one because a lookup by tag would return a single child even
    // if there were two.
    for (engine::Node* child : play->getChildren()) {
        if (child->getTag() == GameFieldBaseScene::kGameOverTag) ++overScreens;
    }
    EXPECT_EQ(overScreens, 1);
    EXPECT_EQ(eventsNamed("game_over").size(), 1u);
}

TEST_F(ContactRulesTest, BulletsNeverCollectCoinsTheCharacterDoes) {
    Coin* coin = placeCoin(kSpot);
    const int before = play->coins;
    // The bullet comes while the character is still elsewhere, so a coin collected in this step
    // could only be the bullet's doing.
    fireBulletAt(kSpot);
    stepWorld();
    EXPECT_TRUE(bulletInFlight());
    EXPECT_EQ(coin->getParent(), field());
    EXPECT_EQ(play->coins, before);

    moveCharacterTo(kSpot);
    stepWorld();
    EXPECT_EQ(coin->getParent(), nullptr);
    EXPECT_EQ(play->coins, before + coin->reward);
}

TEST_F(ContactRulesTest, ContactsAreDisabledAndMoveNothing) {
    // A body without user data touching an enemy, and the character resting in a grabber.
    Enemy* enemy = placeEnemy(kSpot, 3.0f);
    // The definition's user data stays at its default of zero, as does the fixture's, so the
    // contact rules meet a body that leads to no actor.
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(kSpot.x, kSpot.y);
    b2Body* stranger = field()->getWorld()->CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(5.0f, 5.0f);
    stranger->CreateFixture(&box, 1.0f);
    Enemy* grabber = placeEnemy(kElsewhere, 3.0f);
    grabber->grabber = true;

    // A solid contact would push the dynamic body out of the enemy's static one within these
    // steps, so an unchanged x afterwards shows that no contact was resolved.
    for (int frame = 0; frame < 10; ++frame) stepWorld();

    // Box2D enables a contact again whenever it updates it, so disabling it once when the touch
    // begins would not be enough for the flag to be clear after ten steps.
    for (b2Contact* contact = field()->getWorld()->GetContactList(); contact;
         contact = contact->GetNext()) {
        EXPECT_FALSE(contact->IsEnabled());
    }
    EXPECT_FLOAT_EQ(stranger->GetPosition().x, kSpot.x);
    EXPECT_FLOAT_EQ(character()->body->GetPosition().y, kElsewhere.y);
    EXPECT_FLOAT_EQ(enemy->health, 3.0f);
    EXPECT_FALSE(runEnded());
    field()->getWorld()->DestroyBody(stranger);
}

}  // namespace
