#pragma once

#include <jni.h>

#include <string>

#include "engine/core/Log.h"

// The modified UTF-8 text of a Java string, copied. Empty for null, and when the VM could not
// copy it (it then has an OutOfMemoryError pending, which the host sees when the native
// returns).
inline std::string javaText(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        engine::log("JNI: a string from the host could not be read");
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}
