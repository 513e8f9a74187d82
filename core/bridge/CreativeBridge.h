#pragma once

// The calls into the Java side: each looks up one static method of the Java class
// "com/hollyfern/wrapper/CreativeWrapper" by name and signature and calls it. A method the
// Java side lacks is skipped and the call returns its default (false, 0, empty).

#include <string>

extern "C" {
void showBanner();
void hideBanner();
void showInterstitial();
void showCloseAdsMust();
void logEvent(const char* eventName);
void showRate();
void showMore();
void showMail();
void showFacebook();
void showTwitter();
void loadAds();
void changeBannerToTop();
void changeBannerToBottom();
void showCloseAds();
void showGooglePlus();
void showUrl(const char* url);
void openOtherApps(const char* identifier);
bool isBannerLoaded();
bool isTablet();
void copyScreenShot();
void displayToast(const char* text, int duration);

// Offered for the Java side's full method set; nothing in the game calls them.
void showRectangleAds();
void hideRectangleAds();
void showCrossPromotion();
bool isTriggeredAdsReady();
void showTriggeredAds();
void shareFB();
void showInstagram();
void restartApp();
void setVolume(float volume);
float getVolume();
bool isRectangleLoaded();
void shareScreenShot();
void shareIntent();
void sendScreenShotToEmail();
}

// Returns the Java side's package name as a byte string ("" without a VM).
std::string getPackageName();

// The Java class every bridge call goes to.
inline constexpr const char* kCreativeWrapperClass = "com/hollyfern/wrapper/CreativeWrapper";
