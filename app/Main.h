#pragma once

#include <jni.h>

// The module's entry point: the host (the Java glue on a device, the desktop host here)
// calls it once after the library loads. It logs one debug line and creates the
// application object, which lives for the rest of the process.
extern "C" void emberfeast_main(JNIEnv* env);
