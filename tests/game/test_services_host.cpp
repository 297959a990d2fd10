/*
 * Checks that the GameCenter bridge works through whatever ServicesHost is installed, without a
 * JVM. The fixture installs a recording host before each test; the bridge's calls land there as
 * lines of text, and the host's one preset answer travels back to the caller. The last test
 * follows the opposite direction, where a popup arriving by its text has to find the game over
 * screen that made the submission.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/screens/GameOverScene.h"
#include "Classes/services/Achievements.h"
#include "Classes/services/QXGameCenter.h"
#include "Classes/services/ServicesHost.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/MenuTestSupport.h"

using A = Achievements;
using engine::Director;
using QX::GameCenter;

namespace {

// A host that is no JVM (as the browser's): it records what the bridge asks and answers the
// two questions as told.
class RecordingHost : public QX::ServicesHost {
public:
    // Flattens a call to its method, then a nonzero score, then the ids, separated by spaces: a
    // score of 321 gives "submitScore 321". A zero score adds nothing, and an empty id list reads
    // the same as a null one.
    bool call(const QX::ServicesCall& call) override {
        std::string line = call.method;
        if (call.score) line += " " + std::to_string(call.score);
        if (call.ids)
            for (const char* id : *call.ids) line += std::string(" ") + id;
        calls.push_back(line);
        return answer;
    }

    std::vector<std::string> calls;
    // Given to every call alike, so a test sets it before asking.
    bool answer = false;
};

class ServicesHostTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The bridge keeps a pointer to a member of this fixture, so TearDown has to take it out
        // again before the fixture is destroyed.
        GameCenter::setServicesHost(&host);
        Director::shared().runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        GameCenter::setServicesHost(nullptr);
        MenuTest::TearDown();
    }

    GameOverScene* gameOver() {
        engine::Scene* scene = GameOverScene::scene();
        Director::shared().pushScene(scene);
        // The cast is unchecked and relies on the screen being the first child of its scene.
        return static_cast<GameOverScene*>(scene->getChildren().front());
    }

    RecordingHost host;
};

TEST_F(ServicesHostTest, EveryHostCallGoesToTheInstalledHostWithItsArguments) {
    GameCenter* bridge = GameCenter::shared();
    GameCenter::isAvialable();
    GameCenter::playerLogin();
    GameCenter::showLeaderboard();
    GameCenter::showAchievements();
    GameCenter::submitScore(321);
    GameCenter::morePage();
    GameCenter::gotoTarnwick();
    GameCenter::rateApp(nullptr);
    GameCenter::notifyFinishedSpriteLoad();
    bridge->callThroughToSubmitAchievements({A::ACH_DISTANCE_250, A::ACH_KILLS_50}, nullptr);
    bridge->callThroughToCheckAchievements({});
    bridge->callThroughToDisableAchievementsPopups();
    // The whole list is compared, so a missing, extra or reordered call fails, including one made
    // during set-up.
    const std::vector<std::string> expected = {
        "gcIsAvailable",
        "playerLogin",
        "showLeaderboard",
        "showAchievements",
        "submitScore 321",
        "morePage",
        "gotoTarnwick",
        "rateApp",
        "notifyFinishedSpriteLoad",
        std::string("callThroughToSubmitAchievements ") + A::ACH_DISTANCE_250 + " " +
            A::ACH_KILLS_50,
        "callThroughToCheckAchievements",
        "callThroughToDisableAchievementsPopups",
    };
    EXPECT_EQ(host.calls, expected);
    EXPECT_FALSE(log.contains("no host VM")) << "nothing went looking for a JVM";
}

TEST_F(ServicesHostTest, TheHostsAnswersReachTheGame) {
    // Both values are tried because a bridge with a fixed answer would pass one of the two rounds.
    for (bool answer : {false, true}) {
        host.answer = answer;
        EXPECT_EQ(GameCenter::isAvialable(), answer);
        EXPECT_EQ(GameCenter::shared()->callThroughToCheckAchievements({A::ACH_ALL_BOSSES}),
                  answer);
    }
}

TEST_F(ServicesHostTest, APopupByItsTextReachesTheScreenThatSubmitted) {
    GameOverScene* screen = gameOver();
    GameCenter::shared()->callThroughToSubmitAchievements({A::ACH_DISTANCE_250}, screen);
    GameCenter::deliverAchievementPopup(A::ACH_DISTANCE_250);
    EXPECT_TRUE(screen->isShowingAchievement);

    // A later submission without a screen replaces the earlier one, so this popup must not reach
    // the screen that is still on show.
    GameCenter::shared()->callThroughToSubmitAchievements({A::ACH_DISTANCE_500}, nullptr);
    // Emptied so that the message checked below can only come from the delivery.
    log.lines.clear();
    GameCenter::deliverAchievementPopup(A::ACH_DISTANCE_500);
    EXPECT_TRUE(log.contains("no game over scene to use"));
}

}  // namespace
