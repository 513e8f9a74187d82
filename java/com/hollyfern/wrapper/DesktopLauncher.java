package com.hollyfern.wrapper;

/**
 * Runs the game on the desktop through the native module, as the app's activity would:
 * the library is loaded (its load hook keeps this VM) and the command line is handed over,
 * so every call into CreativeWrapper crosses the real bridge.
 */
public final class DesktopLauncher {
    private DesktopLauncher() {}

    /** Runs the game with the emberfeast command line; returns its exit code. */
    public static native int runGame(String[] args);

    /** The module's view of the banner flag (set through CreativeWrapper's callbacks). */
    public static native boolean bannerAdsLoaded();

    /** Loads the module from -Demberfeast.library=PATH, else from java.library.path. */
    public static void loadModule() {
        String path = System.getProperty("emberfeast.library");
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("emberfeast");
        }
    }

    public static void main(String[] args) {
        int width = 1136;
        int height = 640;
        for (int i = 0; i + 1 < args.length; i++) {
            if (args[i].equals("--size")) {
                String[] wh = args[i + 1].split("x");
                try {
                    width = Integer.parseInt(wh[0]);
                    height = Integer.parseInt(wh[1]);
                } catch (RuntimeException e) {
                    // The game reports a bad size itself.
                }
            }
        }
        CreativeWrapper.setScreenSize(width, height);
        loadModule();
        System.exit(runGame(args));
    }
}
