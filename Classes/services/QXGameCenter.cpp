#include "Classes/services/QXGameCenter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/screens/GameOverScene.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"

namespace QX {

namespace {

// Stored once at start-up; every host call attaches its thread to it.
JavaVM* jvm = nullptr;
// The screens that receive the host's two callbacks; a destroyed screen is forgotten.
GameOverScene* achievementPopupScene = nullptr;
GameOverScene* rateScene = nullptr;

// The bridge's one invariant, reported the way the platform's own assertions are, so that a
// broken start-up order reads the same on the phone and on the desktop.
[[noreturn]] void assertionFailed(const char* expression, int line, const char* function) {
    std::fprintf(stderr, "QXGameCenter.cpp:%d: %s: Assertion `%s' failed.\n", line, function,
                 expression);
    std::fflush(stderr);
    std::abort();
}

std::string joined(const std::vector<const char*>& ids) {
    std::string text;
    for (const char* id : ids) {
        if (!text.empty()) text += ',';
        text += id ? id : "";
    }
    return text;
}

void announceHostCall(const char* method, std::vector<engine::EventField> arguments = {}) {
    arguments.insert(arguments.begin(), engine::textField("method", method));
    engine::emitEvent("host_call", arguments);
}

// A host method that throws leaves an exception pending: cleared before the log line (which
// may call into Java, an event listener), and the game carries on as if the host did nothing.
void clearHostException(JNIEnv* env, const char* method) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
    engine::log("host bridge: %s threw", method);
}

// The host class and one of its static methods, looked up anew for every call.
struct HostMethod {
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    jmethodID id = nullptr;
};

}  // namespace

// Never destroyed: host callbacks may arrive until the process ends.
GameCenter* GameCenter::shared() {
    static GameCenter* instance = new GameCenter();
    return instance;
}

void GameCenter::static_setJvm(JavaVM* vm) {
    jvm = vm;
    shared()->jvmReady = true;
}

// The failed check's message names this file, line 77 and this function: the text the
// phone build has always reported for a broken start-up order. A test holds the check on
// that line.
JNIEnv* GameCenter::getEnv() {
    if (!jvm) assertionFailed("jvm", __LINE__, __PRETTY_FUNCTION__);
    JNIEnv* env = nullptr;
    // Attaching an attached thread answers its existing environment.
#if defined(__ANDROID__)
    jvm->AttachCurrentThread(&env, nullptr);
#else
    jvm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    return env;
}

namespace {
// When set, the host's services are answered by it rather than through JNI.
ServicesHost* servicesHost = nullptr;
}  // namespace

void GameCenter::setServicesHost(ServicesHost* host) { servicesHost = host; }

namespace {

// Empty (no env) when the game runs without a JVM or the host lacks the class or method: a
// missing part is logged and its pending exception cleared, so the game goes on as if the
// host had done nothing.
HostMethod findHostMethod(const char* method, const char* signature) {
    if (!jvm) {
        engine::log("host call %s (no host VM)", method);
        return {};
    }
    JNIEnv* env = GameCenter::getEnv();
    jclass host = env->FindClass(GameCenter::hostClassPath);
    if (!host) {
        env->ExceptionClear();
        engine::log("host bridge: class %s not found, %s not called", GameCenter::hostClassPath,
                    method);
        return {};
    }
    jmethodID id = env->GetStaticMethodID(host, method, signature);
    if (!id) {
        env->ExceptionClear();
        env->DeleteLocalRef(host);
        engine::log("host bridge: %s%s not found in %s", method, signature,
                    GameCenter::hostClassPath);
        return {};
    }
    return {env, host, id};
}

// An installed services host answers the call; otherwise the method is looked up and `call`
// runs on it. Answers what the host answers, or false when the method could not be called.
template <typename Call>
bool callHost(const ServicesCall& request, const char* signature, Call call) {
    if (servicesHost) return servicesHost->call(request);
    HostMethod found = findHostMethod(request.method, signature);
    if (!found.env) return false;
    const bool answer = call(found);
    clearHostException(found.env, request.method);
    found.env->DeleteLocalRef(found.host);
    return answer;
}

void callHostVoid(const char* method) {
    announceHostCall(method);
    callHost({method}, "()V", [](const HostMethod& found) {
        found.env->CallStaticVoidMethod(found.host, found.id);
        return true;
    });
}

// Passes the identifiers as a String[] (null when empty).
template <typename Call>
bool callHostWithIds(const char* method, const char* signature, const std::vector<const char*>& ids,
                     Call call) {
    announceHostCall(method, {engine::textField("ids", joined(ids))});
    return callHost({method, 0, &ids}, signature, [&](const HostMethod& found) {
        jobjectArray array = GameCenter::makeArrayListJObject(found.env, ids);
        const bool answer = call(found, array);
        if (array) found.env->DeleteLocalRef(array);
        return answer;
    });
}

}  // namespace

bool GameCenter::isAvialable() {
    announceHostCall("gcIsAvailable");
    return callHost({"gcIsAvailable"}, "()Z", [](const HostMethod& found) {
        return found.env->CallStaticBooleanMethod(found.host, found.id) != JNI_FALSE;
    });
}

void GameCenter::playerLogin() { callHostVoid("playerLogin"); }

void GameCenter::showLeaderboard() { callHostVoid("showLeaderboard"); }

void GameCenter::showAchievements() { callHostVoid("showAchievements"); }

void GameCenter::submitScore(int score) {
    announceHostCall("submitScore", {engine::numberField("score", score)});
    callHost({"submitScore", score}, "(I)V", [score](const HostMethod& found) {
        found.env->CallStaticVoidMethod(found.host, found.id, static_cast<jint>(score));
        return true;
    });
}

void GameCenter::morePage() { callHostVoid("morePage"); }

void GameCenter::gotoTarnwick() { callHostVoid("gotoTarnwick"); }

void GameCenter::rateApp(GameOverScene* scene) {
    rateScene = scene;
    callHostVoid("rateApp");
}

void GameCenter::notifyFinishedSpriteLoad() { callHostVoid("notifyFinishedSpriteLoad"); }

void GameCenter::callThroughToSubmitAchievements(const std::vector<const char*>& ids,
                                                 GameOverScene* scene) {
    achievementPopupScene = scene;
    callHostWithIds("callThroughToSubmitAchievements", "([Ljava/lang/String;)V", ids,
                    [](const HostMethod& found, jobjectArray array) {
                        found.env->CallStaticVoidMethod(found.host, found.id, array);
                        return true;
                    });
}

bool GameCenter::callThroughToCheckAchievements(const std::vector<const char*>& ids) {
    return callHostWithIds("callThroughToCheckAchievements", "([Ljava/lang/String;)Z", ids,
                           [](const HostMethod& found, jobjectArray array) {
                               return found.env->CallStaticBooleanMethod(found.host, found.id,
                                                                         array) != JNI_FALSE;
                           });
}

void GameCenter::callThroughToDisableAchievementsPopups() {
    callHostVoid("callThroughToDisableAchievementsPopups");
}

void GameCenter::reportControlledTournamentOverWithScore(int) {}

void GameCenter::reportScoreForCurrentTournament(int) {}

jobjectArray GameCenter::makeArrayListJObject(JNIEnv* env, const std::vector<const char*>& ids) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (ids.empty()) {
        env->DeleteLocalRef(stringClass);
        return nullptr;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(ids.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (std::size_t i = 0; array && i < ids.size(); ++i) {
        jstring id = env->NewStringUTF(ids[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), id);
        env->DeleteLocalRef(id);
    }
    return array;
}

void GameCenter::showAchievementPopup(jstring id) {
    if (!achievementPopupScene) {
        engine::log("no game over scene to use");
        return;
    }
    // The host hands no identifier only by mistake; there is no popup to show for it.
    if (!id) {
        engine::log("achievement popup asked for without an identifier");
        return;
    }
    JNIEnv* env = getEnv();
    const char* chars = env->GetStringUTFChars(id, nullptr);
    if (!chars) return;
    deliverAchievementPopup(chars);
    env->ReleaseStringUTFChars(id, chars);
}

void GameCenter::deliverAchievementPopup(const char* id) {
    if (!achievementPopupScene) {
        engine::log("no game over scene to use");
        return;
    }
    achievementPopupScene->gameCenterAlertCallback(id);
}

void GameCenter::doneRateAction() {
    if (!rateScene) {
        engine::log("no game over RATE scene to use");
        return;
    }
    rateScene->gameCenterRateDoneCallback();
}

void GameCenter::forgetScene(GameOverScene* scene) {
    if (achievementPopupScene == scene) achievementPopupScene = nullptr;
    if (rateScene == scene) rateScene = nullptr;
}

}  // namespace QX
