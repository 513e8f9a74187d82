package com.hollyfern.wrapper;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The game's calls into the platform (advertising, store pages, mail, social pages,
 * analytics). On the desktop each call prints one line and is remembered, so a player
 * sees what a phone would do and tests can check what arrived.
 */
public final class CreativeWrapper {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static volatile boolean tablet = false;
    private static volatile float volume = 1.0f;

    private CreativeWrapper() {}

    /** Every call so far, as "method" or "method:argument". */
    public static List<String> calls() {
        synchronized (calls) { return new ArrayList<>(calls); }
    }

    /** Screens wider than 3:2 are phones; squarer ones tablets (the launcher passes the size). */
    public static void setScreenSize(int width, int height) {
        tablet = height > 0 && (double) width / height < 1.5;
    }

    private static void record(String call) {
        calls.add(call);
        System.out.println("CreativeWrapper." + call);
    }

    public static void showBanner() { record("showBanner"); }

    public static void hideBanner() { record("hideBanner"); }

    public static void showInterstitial() { record("showInterstitial"); }

    public static void showCloseAdsMust() { record("showCloseAdsMust"); }

    public static void showRate() { record("showRate"); }

    public static void showMore() { record("showMore"); }

    public static void showMail() { record("showMail"); }

    public static void showFacebook() { record("showFacebook"); }

    public static void showTwitter() { record("showTwitter"); }

    public static void loadAds() { record("loadAds"); }

    public static void changeBannerToTop() { record("changeBannerToTop"); }

    public static void changeBannerToBottom() { record("changeBannerToBottom"); }

    public static void showCloseAds() { record("showCloseAds"); }

    public static void showGooglePlus() { record("showGooglePlus"); }

    public static void copyScreenShot() { record("copyScreenShot"); }

    public static void showRectangleAds() { record("showRectangleAds"); }

    public static void hideRectangleAds() { record("hideRectangleAds"); }

    public static void showCrossPromotion() { record("showCrossPromotion"); }

    public static void showTriggeredAds() { record("showTriggeredAds"); }

    public static void shareFB() { record("shareFB"); }

    public static void showInstagram() { record("showInstagram"); }

    public static void restartApp() { record("restartApp"); }

    public static void shareScreenShot() { record("shareScreenShot"); }

    public static void shareIntent() { record("shareIntent"); }

    public static void sendScreenShotToEmail() { record("sendScreenShotToEmail"); }

    public static void logEvent(String name) { record("logEvent:" + name); }

    public static void showUrl(String url) { record("showUrl:" + url); }

    public static void openOtherApps(String identifier) { record("openOtherApps:" + identifier); }

    public static void displayToast(String text, int duration) {
        record("displayToast:" + text + ":" + duration);
    }

    public static boolean isBannerLoaded() {
        record("isBannerLoaded");
        return true;
    }

    public static boolean isTablet() {
        record("isTablet");
        return tablet;
    }

    public static boolean isTriggeredAdsReady() {
        record("isTriggeredAdsReady");
        return false;
    }

    public static boolean isRectangleLoaded() {
        record("isRectangleLoaded");
        return false;
    }

    public static void setVolume(float v) {
        volume = v;
        record("setVolume:" + v);
    }

    public static float getVolume() {
        record("getVolume");
        return volume;
    }

    public static String getPackageName() {
        record("getPackageName");
        return "com.hollyfern.emberfeast";
    }

    /** The module tells the banner's state through these. */
    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();
}
