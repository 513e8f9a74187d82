import com.hollyfern.wrapper.CreativeWrapper;
import com.hollyfern.wrapper.DesktopLauncher;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Runs the game headless through the launcher in a real VM and checks what crossed the bridge.
 * Arguments: trace file, settings file, input script, and "full", "reduced" (a
 * CreativeWrapper that lacks most methods), "empty" (one without any) or "language" (the full
 * one, in a VM whose default locale is Indonesian, over assets with an Indonesian folder).
 */
public final class LauncherTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static List<String> matches(List<String> lines, Pattern p) {
        List<String> out = new ArrayList<>();
        for (String line : lines) {
            Matcher m = p.matcher(line);
            if (m.find()) out.add(m.group(1));
        }
        return out;
    }

    public static void main(String[] args) throws Exception {
        String trace = args[0];
        String settings = args[1];
        String script = args[2];
        String variant = args[3];
        boolean reduced = variant.equals("reduced") || variant.equals("empty");

        DesktopLauncher.loadModule();
        CreativeWrapper.onBannerAdsFailedToLoad();
        check(!DesktopLauncher.bannerAdsLoaded(), "failed-to-load callback clears the banner flag");
        CreativeWrapper.onBannerAdsLoaded();
        check(DesktopLauncher.bannerAdsLoaded(), "loaded callback sets the banner flag");

        int code = DesktopLauncher.runGame(new String[] {
            "--headless", "--seed", "1", "--script", script, "--trace", trace, "--settings", settings});
        check(code == 0, "the game exits 0 (got " + code + ")");

        List<String> lines = Files.readAllLines(Path.of(trace));
        check(!lines.isEmpty() && lines.get(lines.size() - 1).contains("\"ev\":\"exit\""), "trace ends with exit");
        List<String> scenes = matches(lines, Pattern.compile("\"ev\":\"scene\",\"name\":\"(\\w+)\""));
        List<String> delivered = matches(lines,
            Pattern.compile("\"ev\":\"java\",\"method\":\"(\\w+)\",\"args\":\\[[^\\]]*\\],\"delivered\":true"));
        List<String> undelivered = matches(lines,
            Pattern.compile("\"ev\":\"java\",\"method\":\"(\\w+)\",\"args\":\\[[^\\]]*\\],\"delivered\":false"));
        List<String> javaSaw = CreativeWrapper.calls();
        if (!variant.equals("empty")) {
            for (String scene : scenes) {
                check(javaSaw.contains("logEvent:" + scene), "Java received logEvent for " + scene);
            }
        }
        check(scenes.size() >= 3, "the splash, loading and menu were created: " + scenes);
        if (!reduced) check(javaSaw.contains("hideBanner"), "the front screens hid the banner");
        if (variant.equals("empty")) {
            check(delivered.isEmpty(), "nothing is delivered to a wrapper without methods: " + delivered);
            check(!undelivered.isEmpty(), "the calls are still made and reported");
        } else if (reduced) {
            // Only logEvent exists: every other call is skipped quietly and reported undelivered.
            for (String m : delivered) check(m.equals("logEvent"), "only logEvent is delivered, not " + m);
        } else {
            check(undelivered.isEmpty(), "every call reaches the full wrapper: " + undelivered);
            check(delivered.size() == javaSaw.size(), "trace and Java agree on the number of calls");
        }
        List<String> languages = matches(lines, Pattern.compile("\"ev\":\"(?:sfx|music)\".*\"lang\":\"([^\"]+)\""));
        if (variant.equals("language")) {
            check(!languages.isEmpty() && languages.stream().allMatch("id"::equals),
                  "the JDK's locale chose Indonesian files: " + languages);
        } else {
            check(languages.isEmpty(), "the default language plays the plain files: " + languages);
        }
        System.out.println("scenes " + scenes + ", Java calls " + javaSaw.size());
        if (failures > 0) {
            System.err.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("LauncherTest " + variant + ": all checks passed");
    }
}
