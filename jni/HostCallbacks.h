#pragma once

#include <jni.h>

// The host class's two native methods. The phone's JVM finds them by their exported names in
// libbrinefall.so; a host that embeds the JVM in the game's own executable (the desktop
// runner) binds them explicitly with registerHostCallbacks.
extern "C" {
JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doAchievementPopup(JNIEnv* env,
                                                                                  jobject caller,
                                                                                  jstring id);
JNIEXPORT void JNICALL Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(JNIEnv* env,
                                                                              jobject caller);
}

// Binds both natives to the host class; false, with the pending exception cleared and the
// reason logged, when the class or one of its native declarations is missing.
bool registerHostCallbacks(JNIEnv* env);
