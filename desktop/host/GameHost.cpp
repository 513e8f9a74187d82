#include "desktop/host/GameHost.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/GameApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlHost.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "runner/autoplay/Autoplay.h"
#include "runner/language/StartLanguage.h"
#include "runner/monkey/Monkey.h"
#include "runner/options/Options.h"
#include "runner/script/Script.h"
#include "runner/start/Boot.h"
#include "runner/start/SceneDump.h"
#include "runner/trace/Trace.h"
#include "runner/trace/TraceHooks.h"

namespace desktop {

using namespace runner;
namespace {

// Ends a headless run that has no script, no bot and no positive seconds option. A script without
// a bot ends the run by finishing, and a bot gets its own limit.
constexpr double kDefaultHeadlessSeconds = 10.0;
// Game seconds the bot may take per dish before it gives up.
constexpr double kAutoplaySecondsPerDish = 180.0;

// A variable that is set but empty counts as no display, hence the look at the first character
// after the null check.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Where a script's commands go: the director's input queue and the application.
class HostTarget : public ScriptTarget {
public:
    HostTarget(engine::Director& d, engine::SdlHost& h, GameApp& app) : director_(d), host_(h), app_(app) {}
    void touchDown(engine::Vec2 p) override { director_.events().touchDown(p); }
    void touchMove(engine::Vec2 p) override { director_.events().touchMove(p); }
    void touchUp(engine::Vec2 p) override { director_.events().touchUp(p); }
    void keyBack() override {
        // Down and up are sent together, so a script cannot leave the back key held.
        director_.events().keyDown(engine::kKeyBack);
        director_.events().keyUp(engine::kKeyBack);
    }
    void background() override { app_.applicationDidEnterBackground(); }
    void foreground() override { app_.applicationWillEnterForeground(); }
    void dump(const std::string& file) override {
        // With no running scene the test stops before s is dereferenced, and the same error is
        // logged as for a failed write.
        if (engine::Scene* s = director_.runningScene(); !s || !writeSceneDump(*s, file))
            engine::logError("host", "cannot write the scene dump " + file);
    }
    void shot(const std::string& file) override { host_.saveScreenshot(file); }

private:
    // Plain references: all three objects must outlive the target, which runGame() ensures by
    // creating it after them.
    engine::Director& director_;
    engine::SdlHost& host_;
    GameApp& app_;
};

// Resident memory and live nodes of a soak: the highest seen over loops 10 to 19 against
// the highest over the last ten. A leak grows loop after loop; taking the highest of ten
// keeps who happens to sit in the restaurant at one sample from deciding.
class SoakWatch {
public:
    SoakWatch() = default;
    ~SoakWatch() {
        // The stdout fallback of quietLog() is not stored in quiet_, so it is not closed here.
        if (quiet_) std::fclose(quiet_);
    }
    // Scene lines of hundreds of loops would drown the figures.
    std::FILE* quietLog() {
        if (!quiet_) quiet_ = std::fopen("/dev/null", "w");
        return quiet_ ? quiet_ : stdout;
    }
    void served(int count, int total) {
        const Sample now = sample();
        // With a total of 100, loops 10 to 19 feed early_ and loops 91 to 100 feed late_. With a
        // total of 25 the second test keeps the windows apart, so late_ sees 20 to 25. A total
        // below 20 leaves late_ at zero, which report() counts as a failure.
        if (count >= 10 && count < 20) keepHigher(early_, now);
        if (count > total - 10 && count >= 20) keepHigher(late_, now);
    }
    // False when the two samples differ by 5 percent or more (or one is missing).
    bool report(std::FILE* out) const {
        // Zero means that no sample fell into the window or that the memory figure could not be
        // read.
        if (early_.rssKb == 0 || late_.rssKb == 0) {
            std::fprintf(out, "soak: not every loop finished\n");
            return false;
        }
        const double rss = percent(early_.rssKb, late_.rssKb);
        const double nodes = percent(static_cast<double>(early_.nodes), static_cast<double>(late_.nodes));
        std::fprintf(out,
                     "soak: loops 10-19: %.1f MB resident, %zu nodes; last ten loops: %.1f MB, %zu nodes; "
                     "difference %.2f %% and %.2f %%\n",
                     early_.rssKb / 1024.0, early_.nodes, late_.rssKb / 1024.0, late_.nodes, rss, nodes);
        return rss < 5.0 && nodes < 5.0;
    }

private:
    struct Sample {
        double rssKb = 0;
        std::size_t nodes = 0;
    };
    static Sample sample() {
        Sample s;
        long pages = 0, resident = 0;
        // The first two fields of statm are the total and the resident size in pages: 256 resident
        // pages of 4096 bytes become 1024 KB. If the file cannot be opened or parsed, resident
        // stays 0.
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        s.rssKb = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
        s.nodes = engine::Node::liveCount();
        return s;
    }
    // The two maxima are kept independently, so the memory and the node count of one window may
    // come from different loops.
    static void keepHigher(Sample& kept, const Sample& now) {
        kept.rssKb = std::max(kept.rssKb, now.rssKb);
        kept.nodes = std::max(kept.nodes, now.nodes);
    }
    // Measures change in either direction against the first figure: 200 to 210 and 200 to 190 both
    // give 5, which report() already rejects. A first figure of zero counts as 100 percent, so it
    // fails too.
    static double percent(double a, double b) { return a > 0 ? std::abs(b - a) / a * 100.0 : 100.0; }

    std::FILE* quiet_ = nullptr;
    Sample early_, late_;
};

}  // namespace

// A null script means that none was given. The headless flag must be final before this call, since
// runGame() may switch it on when there is no display.
std::string rendererFor(const Options& options, const ParsedScript* script) {
    if (!options.host.headless || !options.shots.empty() || !options.gallery.empty()) return "gles2";
    if (script) {
        for (const ScriptCommand& c : script->commands)
            if (c.kind == ScriptCommand::Kind::Shot) return "gles2";
    }
    return "null";
}

int runGame(const std::vector<std::string>& args) {
    Boot boot;
    Options& options = boot.options;
    std::string error;
    if (!readCommandLine(args, boot, error)) {
        std::fprintf(stderr, "emberfeast: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    chooseStartLanguage(options.language, desktopLanguagePreferences(), desktopBuiltLanguages());
    if (!options.host.headless && !hasDisplay()) {
        const bool plain = options.script.empty() && options.scene.empty() && !options.autoplay &&
                           options.gallery.empty() && options.shots.empty();
        if (plain) {
            std::fprintf(stderr,
                         "emberfeast: no display found; running the headless autoplay demo and writing a "
                         "gallery to emberfeast-gallery/\n");
            options.autoplay = true;
            options.gallery = "emberfeast-gallery";
        } else {
            std::fprintf(stderr, "emberfeast: no display found; running headless instead\n");
        }
        options.host.headless = true;
    }
    if (options.host.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (!startGame(boot, settingsFileFor(options), error)) {
        std::fprintf(stderr, "emberfeast: %s\n", error.c_str());
        return 2;
    }
    engine::Director& director = *boot.director;
    GameApp* app = boot.app;
    std::optional<ParsedScript>& script = boot.script;
    TraceWriter& trace = boot.trace;

    options.host.renderer = rendererFor(options, script ? &*script : nullptr);
    // The first screen's images decode on the worker while GL starts.
    if (options.host.renderer != "null") GameApp::prefetchFirstScene();

    engine::AudioEngine::init("sdl");
    int code = 0;
    {
        engine::SdlHost host(options.host);
        if (!host.start(director, &error)) {
            std::fprintf(stderr, "emberfeast: cannot open the %s: %s\n",
                         options.host.headless ? "offscreen surface" : "window", error.c_str());
            engine::AudioEngine::shared().shutdown();
            return 1;
        }
        host.setBackgroundCallbacks([app] { app->applicationDidEnterBackground(); },
                                    [app] { app->applicationWillEnterForeground(); });

        if (code == 0 && !app->applicationDidFinishLaunching()) code = 1;

        // Nobody sees a headless frame: draw only for screenshots.
        if (options.host.headless) director.setDrawingEnabled(false);
        HostTarget target(director, host, *app);
        std::optional<AutoplayRun> autoplay;
        SoakWatch soak;
        if (options.soak > 0) {
            // Loop after loop through the dishes asked for, or every dish the bot can cook.
            const std::vector<int> cycle =
                options.dishes.empty() ? AutoplayRun::cookableDishes() : options.dishes;
            options.dishes.clear();
            for (std::size_t i = 0; !cycle.empty() && i < static_cast<std::size_t>(options.soak); ++i)
                options.dishes.push_back(cycle[i % cycle.size()]);
        }
        if (options.autoplay)
            autoplay.emplace(director, options.dishes, options.soak > 0 ? soak.quietLog() : stdout);
        if (options.soak > 0)
            autoplay->setOnServed([&soak, &options](int served) { soak.served(served, options.soak); });
        std::optional<ScriptPlayer> player;
        if (script) player.emplace(script->commands);
        auto shots = options.shots;
        const double interval = director.animationInterval();
        double scriptClock = 0;
        const auto wallStart = std::chrono::steady_clock::now();

        // Runs once before every frame (and every pass while stopped): script input, then
        // the screenshots that are due.
        auto beforeFrame = [&] {
            if (options.host.headless) {
                scriptClock += interval;
            } else {
                scriptClock =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            }
            if (player) {
                player->tick(scriptClock, target);
                // A window closes when its script is done, as a headless run stops.
                if (player->finished() && !autoplay && !options.host.headless) director.end();
            }
            if (autoplay) {
                autoplay->afterFrame();  // what the last frame changed
                // A window closes when the bot is done; a headless run stops its loop itself.
                if (autoplay->done() && !options.host.headless) director.end();
                autoplay->beforeFrame();
            }
            for (auto it = shots.begin(); it != shots.end();) {
                if (director.time() + 1e-9 >= it->time) {
                    if (!host.saveScreenshot(it->file)) code = 1;
                    it = shots.erase(it);
                } else {
                    ++it;
                }
            }
        };
        host.setBeforeStep(beforeFrame);
        host.setWhileStopped(beforeFrame);

        if (code == 0 && options.monkey > 0) {
            const std::uint32_t seed = options.seed.value_or(1);
            Monkey monkey(director, *app, seed, [&host] { host.stepFrame(); });
            const bool ok = monkey.run(options.monkey, stderr);
            const auto& m = monkey.summary();
            std::printf(
                "monkey: %ld inputs, %d scenes visited, %ld scene changes, %ld exits, %ld invariant failures "
                "(seed %u)\n",
                m.inputs, m.scenesVisited, m.sceneChanges, m.exits, m.failures, seed);
            if (!ok) code = 1;
        } else if (code == 0) {
            if (options.host.headless) {
                double limit = options.seconds > 0 ? options.seconds : kDefaultHeadlessSeconds;
                if (autoplay && options.seconds <= 0)
                    limit = kAutoplaySecondsPerDish * (autoplay->wanted() + 1);
                while (host.pumpEvents()) {
                    const bool timeUp = director.time() + 1e-9 >= limit;
                    if (player ? player->finished() && !autoplay : timeUp) break;
                    if (autoplay && (timeUp || autoplay->done())) break;
                    if (director.isAnimating()) {
                        host.stepFrame();
                    } else {
                        beforeFrame();
                    }
                }
                // Shots asked for past the end are taken of the last frame.
                for (const auto& s : shots)
                    if (!host.saveScreenshot(s.file)) code = 1;
            } else {
                host.run();
            }
        }
        if (autoplay) {
            autoplay->afterFrame();
            const int result = autoplay->finish(!autoplay->done());
            if (code == 0) code = result;
            if (options.soak > 0) {
                std::printf("soak: served %d of %d dish(es)\n", autoplay->served(), autoplay->wanted());
                if (!soak.report(stdout) && code == 0) code = 1;
            }
        }
        if (!options.gallery.empty()) {
            host.setBeforeStep(nullptr);
            host.setWhileStopped(nullptr);
            director.startAnimation();
            const int result = writeGallery(
                director, options.gallery, &host,
                [](void* h, std::vector<unsigned char>& rgba, int& w, int& hgt) {
                    return static_cast<engine::SdlHost*>(h)->readScreen(rgba, w, hgt);
                },
                [](void* h) { static_cast<engine::SdlHost*>(h)->stepFrame(); });
            if (code == 0) code = result;
        }
        if (trace.isOpen()) trace.write("exit");
        boot.hooks.reset();
        engine::AudioEngine::shared().shutdown();
    }
    return code;
}

}  // namespace desktop
