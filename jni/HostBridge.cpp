/*
 * Holds one process-wide virtual machine pointer, null until it is set.
 */
#include "jni/HostBridge.h"

namespace {
JavaVM* hostVM = nullptr;
}

void HostBridge::setJavaVM(JavaVM* vm) { hostVM = vm; }

JavaVM* HostBridge::javaVM() { return hostVM; }
