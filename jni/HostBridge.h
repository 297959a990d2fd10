#pragma once

#include <jni.h>

// Keeps the host's virtual machine from the library's load hook until the game starts.
class HostBridge {
public:
    static void setJavaVM(JavaVM* vm);
    // Null when the game was started without a JVM (the desktop runner may do that).
    static JavaVM* javaVM();
};
