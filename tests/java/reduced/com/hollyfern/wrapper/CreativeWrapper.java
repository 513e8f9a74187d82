package com.hollyfern.wrapper;

import java.util.ArrayList;
import java.util.List;

/** A wrapper that offers only the analytics event: every other call must be skipped quietly. */
public final class CreativeWrapper {
    private static final List<String> calls = new ArrayList<>();

    private CreativeWrapper() {}

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static void setScreenSize(int width, int height) {}

    public static synchronized void logEvent(String name) {
        calls.add("logEvent:" + name);
    }

    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();
}
