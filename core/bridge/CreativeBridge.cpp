/*
 * Turns plain function calls into calls of static methods on one Java class. The callVoid and
 * callBool helpers supply the class name, so a wrapper gives only the method name and, where there
 * are arguments, a JNI signature and the values. Name and signature are plain strings that the
 * compiler cannot check against the Java side, so a change there has to be repeated here by hand.
 */
#include "core/bridge/CreativeBridge.h"

#include "engine/platform/java/JavaBridge.h"

namespace java = engine::java;

namespace {

// The defaults cover a method that takes nothing and returns nothing, "()V". A call with arguments
// must give both the signature and a list that agrees with it in order and type.
void callVoid(const char* method, const char* signature = "()V", java::Arguments args = {}) {
    java::callVoid(kCreativeWrapperClass, method, signature, args);
}

bool callBool(const char* method) { return java::callBool(kCreativeWrapperClass, method, "()Z"); }

}  // namespace

extern "C" {

void showBanner() { callVoid("showBanner"); }
void hideBanner() { callVoid("hideBanner"); }
void showInterstitial() { callVoid("showInterstitial"); }
void showCloseAdsMust() { callVoid("showCloseAdsMust"); }
void logEvent(const char* eventName) { callVoid("logEvent", "(Ljava/lang/String;)V", {eventName}); }
void showRate() { callVoid("showRate"); }
void showMore() { callVoid("showMore"); }
void showMail() { callVoid("showMail"); }
void showFacebook() { callVoid("showFacebook"); }
void showTwitter() { callVoid("showTwitter"); }
void loadAds() { callVoid("loadAds"); }
void changeBannerToTop() { callVoid("changeBannerToTop"); }
void changeBannerToBottom() { callVoid("changeBannerToBottom"); }
void showCloseAds() { callVoid("showCloseAds"); }
void showGooglePlus() { callVoid("showGooglePlus"); }
void showUrl(const char* url) { callVoid("showUrl", "(Ljava/lang/String;)V", {url}); }
void openOtherApps(const char* identifier) {
    callVoid("openOtherApps", "(Ljava/lang/String;)V", {identifier});
}
bool isBannerLoaded() { return callBool("isBannerLoaded"); }
bool isTablet() { return callBool("isTablet"); }
void copyScreenShot() { callVoid("copyScreenShot"); }
void displayToast(const char* text, int duration) {
    // The signature reads as a String, then an int (I), returning void (V), which is the order of
    // the argument list.
    callVoid("displayToast", "(Ljava/lang/String;I)V", {text, duration});
}

void showRectangleAds() { callVoid("showRectangleAds"); }
void hideRectangleAds() { callVoid("hideRectangleAds"); }
void showCrossPromotion() { callVoid("showCrossPromotion"); }
bool isTriggeredAdsReady() { return callBool("isTriggeredAdsReady"); }
void showTriggeredAds() { callVoid("showTriggeredAds"); }
void shareFB() { callVoid("shareFB"); }
void showInstagram() { callVoid("showInstagram"); }
void restartApp() { callVoid("restartApp"); }
// F stands for a Java float, so the value has to stay a float and not become a double.
void setVolume(float volume) { callVoid("setVolume", "(F)V", {volume}); }
float getVolume() { return java::callFloat(kCreativeWrapperClass, "getVolume", "()F"); }
bool isRectangleLoaded() { return callBool("isRectangleLoaded"); }
void shareScreenShot() { callVoid("shareScreenShot"); }
void shareIntent() { callVoid("shareIntent"); }
void sendScreenShotToEmail() { callVoid("sendScreenShotToEmail"); }

}  // extern "C"

// This stands outside the extern "C" block because it returns std::string, a C++ class that a C
// caller could not receive.
std::string getPackageName() {
    return java::callString(kCreativeWrapperClass, "getPackageName", "()Ljava/lang/String;");
}
