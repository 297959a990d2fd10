#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "hosts/desktop/HostJvm.h"
#include "jni/JavaText.h"

// The test process's one JVM, started by the runner's own start-up code on first use with
// `classPath` and handed to the bridge as the application object hands it; later calls
// answer the same machine.
brinefall::HostJvm& embeddedJvm(const std::string& classPath);

// Every call and callback the desktop game services saw so far, as text ("submitScore(7)").
std::vector<std::string> desktopHostCalls(JNIEnv* env);
