#include "jni/HostCallbacks.h"

#include "Classes/QXGameCenter.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "jni/JavaText.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(JNIEnv* env,
                                                                                  jobject,
                                                                                  jstring id) {
    engine::emitEvent("host_callback", {engine::textField("method", "doAchievementPopup"),
                                        engine::textField("id", javaText(env, id))});
    QX::GameCenter::shared();
    QX::GameCenter::showAchievementPopup(id);
}

JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(JNIEnv*, jobject) {
    engine::emitEvent("host_callback", {engine::textField("method", "doneRateAction")});
    QX::GameCenter::shared();
    QX::GameCenter::doneRateAction();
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
