package com.hollyfern.wrapper;

import java.util.ArrayList;
import java.util.List;

/** A wrapper with none of the game's calls: every one must be skipped quietly. */
public final class CreativeWrapper {
    private CreativeWrapper() {}

    public static List<String> calls() {
        return new ArrayList<>();
    }

    public static void setScreenSize(int width, int height) {}

    public static native void onBannerAdsLoaded();

    public static native void onBannerAdsFailedToLoad();
}
