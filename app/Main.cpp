#include "app/Main.h"

#include "app/GameApp.h"
#include "core/GlobalVar.h"
#include "core/bridge/CreativeBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/java/JavaBridge.h"

extern "C" {

void emberfeast_main(JNIEnv* env) {
    (void)env;
    engine::logDebug("main", "emberfeast_main");
    static GameApp* app = nullptr;
    if (!app) app = new GameApp();  // registers itself; never destroyed
}

// The load hook keeps the VM and resolves the wrapper class while the app's class loader
// is reachable.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return engine::java::onLoad(vm, {kCreativeWrapperClass}); }

JNIEXPORT void JNICALL Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsLoaded(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded = true;
}

JNIEXPORT void JNICALL Java_com_hollyfern_wrapper_CreativeWrapper_onBannerAdsFailedToLoad(JNIEnv*, jclass) {
    GlobalVar::bannerAdsLoaded = false;
}

}  // extern "C"
