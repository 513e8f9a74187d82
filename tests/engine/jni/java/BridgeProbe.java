// Static methods the native checks call through the bridge, and the entry point that runs
// them. Exits non-zero when any check fails.
public final class BridgeProbe {
    static {
        System.loadLibrary("jnibridgechecks");
    }

    private static int pings;
    private static String lastText = "";
    private static int lastNumber;
    private static float lastVolume;

    static void ping() { pings++; }
    static int pings() { return pings; }
    static boolean isReady() { return true; }
    static float volume() { return 0.75f; }
    static int answer() { return 42; }
    static String packageName() { return "com.example.probe"; }
    // Outside the Basic Multilingual Plane on the way back: a surrogate pair in Java.
    static String greeting() { return "grill \uD83C\uDF56 caf\u00E9"; }
    // A lone surrogate cannot be real UTF-8; it must come back as U+FFFD.
    static String broken() { return "a\uD800b"; }
    static String echo(String s) { return s; }
    static int length(String s) { return s.length(); }
    static int codePoints(String s) { return s.codePointCount(0, s.length()); }
    static void toast(String text, int duration) { lastText = text; lastNumber = duration; }
    static String lastText() { return lastText; }
    static int lastNumber() { return lastNumber; }
    static void setVolume(float v) { lastVolume = v; }
    static float lastVolume() { return lastVolume; }
    static void boom() { throw new IllegalStateException("boom"); }
    static boolean boomBool() { throw new IllegalStateException("boom"); }
    static String boomString() { throw new IllegalStateException("boom"); }

    private static native int runChecks();

    public static void main(String[] args) {
        int failures = runChecks();
        if (failures == 0) {
            System.out.println("bridge checks passed");
        } else {
            System.out.println(failures + " bridge checks FAILED");
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
