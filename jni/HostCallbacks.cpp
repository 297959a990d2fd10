#include "jni/HostCallbacks.h"

#include <optional>
#include <string>
#include <utility>

#include "Classes/services/QXGameCenter.h"
#include "engine/core/Events.h"
#include "engine/core/GameThread.h"
#include "engine/core/Log.h"
#include "jni/JavaText.h"

namespace {

void announceCallback(const char* method, std::vector<engine::EventField> fields = {}) {
    fields.insert(fields.begin(), engine::textField("method", method));
    engine::emitEvent("host_callback", fields);
}

void showPopup(JNIEnv* env, jstring id) {
    announceCallback("doAchievementPopup", {engine::textField("id", javaText(env, id))});
    QX::GameCenter::shared();
    QX::GameCenter::showAchievementPopup(id);
}

// A copied identifier (none when the host gave none), handed to the bridge as a new string
// of the game thread's own.
void showCopiedPopup(const std::optional<std::string>& id) {
    JNIEnv* env = QX::GameCenter::getEnv();
    jstring text = id ? env->NewStringUTF(id->c_str()) : nullptr;
    if (id && !text) {
        env->ExceptionClear();
        engine::log("%s", kUnreadableJavaText);
        return;
    }
    showPopup(env, text);
    if (text) env->DeleteLocalRef(text);
}

void rateDone() {
    announceCallback("doneRateAction");
    QX::GameCenter::shared();
    QX::GameCenter::doneRateAction();
}

}  // namespace

// The callbacks change the scene graph, which belongs to the game thread. A host should call
// them there, and then they run at once; one that answers from a thread of its own has the
// call run on the game thread at the start of the next frame instead, its arguments copied.
// Nothing else happens on the host's thread: even a log line reaches the game's event sinks.
extern "C" {

JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(JNIEnv* env,
                                                                                  jobject,
                                                                                  jstring id) {
    engine::GameThread& gameThread = engine::GameThread::shared();
    if (gameThread.isCurrent()) {
        showPopup(env, id);
        return;
    }
    std::optional<std::string> copy;
    if (id && !copyJavaText(env, id, copy.emplace())) {
        gameThread.post([] { engine::log("%s", kUnreadableJavaText); });
        return;
    }
    gameThread.post([copy = std::move(copy)] { showCopiedPopup(copy); });
}

JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(JNIEnv*, jobject) {
    engine::GameThread& gameThread = engine::GameThread::shared();
    if (gameThread.isCurrent())
        rateDone();
    else
        gameThread.post(rateDone);
}

}  // extern "C"

bool registerHostCallbacks(JNIEnv* env) {
    jclass host = env->FindClass(QX::GameCenter::hostClassPath);
    if (!host) {
        env->ExceptionClear();
        engine::log("host bridge: class %s not found, its callbacks stay unbound",
                    QX::GameCenter::hostClassPath);
        return false;
    }
    const JNINativeMethod callbacks[] = {
        {const_cast<char*>("doAchievementPopup"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup)},
        {const_cast<char*>("doneRateAction"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction)},
    };
    const bool bound = env->RegisterNatives(host, callbacks, 2) == JNI_OK;
    if (!bound) {
        env->ExceptionClear();
        engine::log("host bridge: %s declares no doAchievementPopup / doneRateAction natives",
                    QX::GameCenter::hostClassPath);
    }
    env->DeleteLocalRef(host);
    return bound;
}
