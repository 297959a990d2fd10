// The services bridge against a host class that lacks most of its methods: every missing
// piece is logged and skipped, and no exception is left pending for the next JNI call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/services/QXGameCenter.h"
#include "jni/HostCallbacks.h"
#include "tests/jvm/EmbeddedJvm.h"
#include "tests/support/LogCapture.h"

namespace {

using QX::GameCenter;

class BridgePartialHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        embeddedJvm(BRINEFALL_PARTIAL_HOST_JAR);
        env = GameCenter::getEnv();
    }

    JNIEnv* env = nullptr;
};

TEST_F(BridgePartialHostTest, MissingMethodsAreLoggedAndAnsweredWithNothing) {
    struct Case {
        std::function<bool()> call;  // the answer, or false for void operations
        std::string missing;
    };
    GameCenter& bridge = *GameCenter::shared();
    auto none = [](std::function<void()> call) {
        return [call] {
            call();
            return false;
        };
    };
    const std::vector<Case> cases = {
        {none([] { GameCenter::submitScore(12); }), "submitScore(I)V"},
        {none([] { GameCenter::playerLogin(); }), "playerLogin()V"},
        {none([] { GameCenter::rateApp(nullptr); }), "rateApp()V"},
        {[&] { return bridge.callThroughToCheckAchievements({"ACH-A"}); },
         "callThroughToCheckAchievements([Ljava/lang/String;)Z"},
        {none([&] { bridge.callThroughToSubmitAchievements({"ACH-A"}, nullptr); }),
         "callThroughToSubmitAchievements([Ljava/lang/String;)V"},
        {none([&] { bridge.callThroughToDisableAchievementsPopups(); }),
         "callThroughToDisableAchievementsPopups()V"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.call()) << c.missing;
        EXPECT_TRUE(log.has({"host bridge: ", c.missing, "not found"})) << c.missing;
        EXPECT_FALSE(env->ExceptionCheck()) << c.missing;
    }
    // What the host does offer still works after the failures.
    EXPECT_TRUE(GameCenter::isAvialable());
}

TEST_F(BridgePartialHostTest, CallbacksThatTheHostDoesNotDeclareStayUnbound) {
    LogCapture log;
    EXPECT_FALSE(registerHostCallbacks(env));
    EXPECT_TRUE(log.contains("declares no doAchievementPopup / doneRateAction natives"));
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
