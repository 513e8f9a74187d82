#include <jni.h>

#include <string>
#include <vector>

#include "core/GlobalVar.h"
#include "desktop/host/GameHost.h"
#include "engine/platform/java/JavaBridge.h"

// The desktop launcher's way in: the Java side loads this library (which keeps the VM in
// its load hook) and hands over its command line, so the game runs with the real bridge.
extern "C" JNIEXPORT jint JNICALL Java_com_hollyfern_wrapper_DesktopLauncher_runGame(JNIEnv* env, jclass,
                                                                                     jobjectArray args) {
    std::vector<std::string> list;
    const jsize n = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < n; ++i) {
        auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        list.push_back(engine::java::toUtf8(env, arg));
        env->DeleteLocalRef(arg);
    }
    return desktop::runGame(list);
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_hollyfern_wrapper_DesktopLauncher_bannerAdsLoaded(JNIEnv*,
                                                                                                 jclass) {
    return GlobalVar::bannerAdsLoaded ? JNI_TRUE : JNI_FALSE;
}
