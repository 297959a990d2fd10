#pragma once

#include <jni.h>

#include <string>

#include "engine/core/Log.h"

constexpr const char* kUnreadableJavaText = "JNI: a string from the host could not be read";

// Copies the modified UTF-8 text of a Java string into `copy`; false when the VM could not
// copy it (it then has an OutOfMemoryError pending, which the host sees when the native
// returns). Logs nothing, so any thread may call it.
inline bool copyJavaText(JNIEnv* env, jstring text, std::string& copy) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return false;
    copy = chars;
    env->ReleaseStringUTFChars(text, chars);
    return true;
}

// The text of a Java string, copied. Empty for null and, with a log line, when the VM could
// not copy it.
inline std::string javaText(JNIEnv* env, jstring text) {
    std::string copy;
    if (text && !copyJavaText(env, text, copy)) engine::log("%s", kUnreadableJavaText);
    return copy;
}
