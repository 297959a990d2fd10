#pragma once

#include <jni.h>

#include <vector>

#include "Classes/services/ServicesHost.h"

class GameOverScene;

namespace QX {

// The game's only channel to the host application's services: static methods of the host
// class called through JNI, and the two callbacks that come back from it. Every call runs
// on the game thread. Each host call is also an engine event ("host_call"), so that runs
// without a JVM still show what was asked of the host.
class GameCenter {
public:
    // The host class, found by the JVM's class loader on the calling thread.
    static constexpr const char* hostClassPath = "com/tarnwick/brinefall2/Brinefall2";

    static GameCenter* shared();
    // Called once at start-up with the host's virtual machine (null when the game runs
    // without one, e.g. the desktop runner started with --no-jvm).
    static void static_setJvm(JavaVM* vm);
    // Attaches the calling thread to the stored machine; stops the program when none is
    // stored, which only a broken start-up order can cause.
    static JNIEnv* getEnv();
    // A host that is no JVM takes every host call from now on (null: back to JNI).
    static void setServicesHost(ServicesHost* host);

    static bool isAvialable();
    static void playerLogin();
    static void showLeaderboard();
    static void showAchievements();
    static void submitScore(int score);
    static void morePage();
    static void gotoTarnwick();
    // The screen receives the rating callback; the host then starts its rating step.
    static void rateApp(GameOverScene* scene);
    static void notifyFinishedSpriteLoad();

    // The screen (null allowed) receives the popup callbacks of this submission.
    void callThroughToSubmitAchievements(const std::vector<const char*>& ids, GameOverScene* scene);
    // True when the host reports every listed achievement unlocked.
    bool callThroughToCheckAchievements(const std::vector<const char*>& ids);
    void callThroughToDisableAchievementsPopups();
    // Tournaments do not exist on this platform.
    void reportControlledTournamentOverWithScore(int score);
    void reportScoreForCurrentTournament(int score);

    // A String[] of the identifiers in order, or null for an empty list.
    static jobjectArray makeArrayListJObject(JNIEnv* env, const std::vector<const char*>& ids);

    // Handlers of the host's two callbacks.
    static void showAchievementPopup(jstring id);
    static void deliverAchievementPopup(const char* id);
    static void doneRateAction();

    // A game-over screen being destroyed: no callback may reach it afterwards.
    static void forgetScene(GameOverScene* scene);

    bool jvmReady = false;

private:
    GameCenter() = default;
};

}  // namespace QX
