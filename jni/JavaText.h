#pragma once

#include <jni.h>

#include <string>

// The modified UTF-8 text of a Java string, copied; empty for null.
inline std::string javaText(JNIEnv* env, jstring text) {
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}
