// The game in a web browser: the page's query string as the command line, settings in the
// browser's storage, and the frame loop on the browser's animation frames.
#include "app/Main.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/packs/Packs.h"
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/PageLanguage.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebPacks.h"
#include "engine/storage/SettingsStore.h"
#include "runner/autoplay/Autoplay.h"
#include "runner/language/StartLanguage.h"
#include "runner/options/Options.h"
#include "runner/options/QueryOptions.h"
#include "runner/start/Boot.h"
#include "scenes/ScenePacks.h"
#include "web/FaultSwitch.h"

namespace {

constexpr const char* kStorageFolder = "/persist";
constexpr const char* kSettingsFile = "/persist/settings.json";
// Game seconds the bot may take per dish before it gives up (as on the desktop).
constexpr double kAutoplaySecondsPerDish = 180.0;
// How often start-up looks whether the boot pack is in.
constexpr int kBootPollMs = 30;

// clang-format off
EM_JS(char*, pageQuery, (), { return stringToNewUTF8(window.location.search || ""); });
EM_JS(void, showProblem, (const char* text), {
    var message = UTF8ToString(text);
    console.error(message);
    var box = document.getElementById("problem");
    if (box) { box.textContent = message; box.style.display = "block"; }
});
EM_JS(void, hideProblem, (), {
    var box = document.getElementById("problem");
    if (box) box.style.display = "none";
});
// A tap on the page since the last call (the loader counts them).
EM_JS(int, takeTap, (), { var t = Module.emberfeastTaps || 0; Module.emberfeastTaps = 0; return t; });
EM_JS(void, reportExit, (int code), {
    Module.emberfeastExit = code;
    if (Module.relay && Module.relay.notify) Module.relay.notify();
});
EM_JS(void, reportWaiting, (int waiting), { Module.waitingForPacks = !!waiting; });
// When the first scene's first frame was stepped (its picture follows at once).
EM_JS(void, reportFirstStep, (), { if (Module.firstStepAt === undefined) Module.firstStepAt = performance.now(); });
// The bot's input for the coming step, for the page's user to send as real touches and keys:
// {kind: "down"|"move"|"up"|"cancel"|"keydown"|"keyup", x, y, key} in design units, y up.
EM_JS(void, relayInput, (int kind, double x, double y, int key), {
    var relay = Module.relay || (Module.relay = {wanted: [], sent: 0});
    var kinds = ["down", "move", "up", "cancel", "keydown", "keyup"];
    relay.wanted.push({kind: kinds[kind], x: x, y: y, key: key});
    if (relay.notify) relay.notify();
});
EM_JS(int, relayWaiting, (), { return Module.relay && Module.relay.wanted.length > 0 ? 1 : 0; });
EM_JS(void, reportFrames, (int frames, int steps, double totalMs, double maxMs), {
    Module.frameStats = {frames: frames, steps: steps, totalMs: totalMs, maxMs: maxMs};
});
// A step of the start, on the browser's performance timeline (the load benchmark prints them).
EM_JS(void, pageMark, (const char* name), { performance.mark("emberfeast: " + UTF8ToString(name)); });
// clang-format on

// Everything a running page holds; it lives until the page goes.
struct WebGame {
    runner::Boot boot;
    runner::Options& options = boot.options;
    bool fixedSize = false;
    std::unique_ptr<engine::WebHost> host;
    std::optional<runner::AutoplayRun> autoplay;
    double autoplayLimit = 0;
    int code = 0;
    runner::PageOptions page;
    bool started = false;    // the host is up, waiting for the boot pack
    bool relayOut = false;   // relayed input not yet back through the browser
    long relayPlanned = -1;  // the step the bot last planned for
};

WebGame* gGame = nullptr;

void fail(const std::string& message) {
    showProblem(("emberfeast: " + message).c_str());
    reportExit(1);
}

// The bot's run ends as a headless desktop run does: checked before every step.
bool keepRunning(WebGame& g) {
    const double t = g.boot.director->time() + 1e-9;
    if (g.options.seconds > 0 && t >= g.options.seconds) return false;
    if (!g.autoplay) return true;
    return !(g.autoplay->done() || (g.options.seconds <= 0 && t >= g.autoplayLimit));
}

// After the game's run ends (`?seconds`, the bot done) the packs still stream in, so that the
// page is kept whole for offline use.
void keepStreaming() {
    engine::Packs& packs = engine::Packs::shared();
    packs.update(kBootPollMs / 1000.0);
    for (const auto& p : packs.packs())
        if (p.state != engine::Packs::State::In && p.state != engine::Packs::State::Failed)
            return emscripten_async_call([](void*) { keepStreaming(); }, nullptr, kBootPollMs);
}

void finish(WebGame& g) {
    if (g.autoplay) {
        g.autoplay->afterFrame();
        const int result = g.autoplay->finish(!g.autoplay->done());
        if (g.code == 0) g.code = result;
    }
    if (g.boot.trace.isOpen()) g.boot.trace.write("exit");
    g.boot.hooks.reset();
    const auto& s = g.host->frameStats();
    reportFrames(static_cast<int>(s.frames), static_cast<int>(s.steps), s.totalMs, s.maxMs);
    std::fflush(stdout);
    reportExit(g.code);
    keepStreaming();
}

// The steps of game time so far, for the page's checks.
EM_JS(void, exposeSteps, (), {
    Module.gameSteps = function() { return _emberfeast_game_steps(); };
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int emberfeast_game_steps() {
    return gGame && gGame->host ? static_cast<int>(gGame->host->frameStats().steps) : 0;
}

namespace {

// The bot plans as on the desktop, but its input goes round through the browser: taken out of
// the queue, handed to the page, and game time holds until the page has sent it back as real
// touches, which the next step delivers.
void relayBotInput(WebGame& g) {
    const long step = g.host->frameStats().steps;
    if (g.relayOut || g.relayPlanned == step || g.boot.director->hasWaitingChange()) return;
    g.relayPlanned = step;
    g.autoplay->afterFrame();
    g.autoplay->beforeFrame();
    for (const engine::InputEvent& e : g.boot.director->events().takePending()) {
        relayInput(static_cast<int>(e.kind), e.location.x, e.location.y, e.keyCode);
        g.relayOut = true;
    }
}

bool relayHolds(WebGame& g) {
    if (!g.relayOut) return false;
    if (relayWaiting()) return true;
    g.relayOut = false;
    return false;
}

}  // namespace

// The page has sent the relayed input back: the step it was planned for runs at once, and the
// bot plans the next, so a relayed dish goes at the pace of its input, not of the display.
extern "C" EMSCRIPTEN_KEEPALIVE void emberfeast_relay_back() {
    if (!gGame || !gGame->host || !gGame->autoplay || !gGame->relayOut || relayWaiting()) return;
    gGame->relayOut = false;
    gGame->host->stepNow();
    relayBotInput(*gGame);
}

namespace {

// What needs no asset: the boot's start (settings, trace, the game and its first scene's name),
// the WebGL context, the renderer and the sound device. It runs while the boot pack is still on
// its way.
void startGame(WebGame& g) {
    std::string error;
    if (!runner::startGame(g.boot, kSettingsFile, error)) return fail(error);
    // Every write (and a bad file moved aside when opening) goes to the browser's storage.
    engine::SettingsStore::shared().addObserver(
        [](const engine::SettingsStore::Write&) { engine::web::BrowserStorage::flush(); });
    engine::web::BrowserStorage::flush();
    engine::AudioEngine::init("openal");

    g.host = std::make_unique<engine::WebHost>(g.options.host, g.fixedSize);
    g.host->setAskFullscreen(g.page.askFullscreen);
    exposeSteps();
    if (!g.host->start(*g.boot.director, &error)) return fail("cannot draw on this page: " + error);
    g.started = true;
}

// The rest needs the boot pack: the first scene reads its files at once.
void launchGame(WebGame& g) {
    runner::Options& options = g.options;
    engine::Director& director = *g.boot.director;
    GameApp* app = g.boot.app;
    g.host->setBackgroundCallbacks([app] { app->applicationDidEnterBackground(); },
                                   [app] { app->applicationWillEnterForeground(); });
    armFaultSwitch(director, g.page.fault);
    if (!app->applicationDidFinishLaunching()) return fail("the game did not start");
    pageMark("first scene made");

    if (options.autoplay) {
        g.autoplay.emplace(director, options.dishes, stdout);
        g.autoplayLimit = kAutoplaySecondsPerDish * (g.autoplay->wanted() + 1);
    }
    const bool relay = g.page.relayTouches && g.autoplay.has_value();
    if (relay) g.host->setHold([&g] { return relayHolds(g); });
    g.host->setBeforeStep([&g, relay] {
        const bool waiting = g.boot.director->isWaitingForPacks();
        reportWaiting(waiting ? 1 : 0);
        if (!waiting && g.boot.director->runningScene()) reportFirstStep();
        // Frames spent waiting for a pack hold game time, up to the one that opens the scene;
        // the bot waits with them, so it plans for the states the desktop's bot sees.
        if (g.autoplay && !g.boot.director->hasWaitingChange()) {
            if (relay) {
                relayBotInput(g);
            } else {
                g.autoplay->afterFrame();  // what the last frame changed
                g.autoplay->beforeFrame();
            }
        }
        const auto& s = g.host->frameStats();
        if (s.frames % 60 == 0)
            reportFrames(static_cast<int>(s.frames), static_cast<int>(s.steps), s.totalMs, s.maxMs);
    });
    g.host->setKeepRunning([&g] { return keepRunning(g); });
    g.host->setOnEnd([&g] { finish(g); });
    g.host->run();
}

// The first scene opens once the boot pack (what the splash and loading screens show) is in;
// the other packs stream in behind it.
void launchWhenBootIsIn() {
    engine::Packs& packs = engine::Packs::shared();
    packs.update(kBootPollMs / 1000.0);
    if (packs.isIn(scenes::kBootPack)) {
        hideProblem();
        launchGame(*gGame);
        return;
    }
    static bool told = false;
    if (packs.anyFailed({scenes::kBootPack})) {
        if (!told) showProblem("The game could not load. Tap to try again.");
        told = true;
        if (takeTap()) {
            hideProblem();
            told = false;
            packs.retry();
        }
    }
    emscripten_async_call([](void*) { launchWhenBootIsIn(); }, nullptr, kBootPollMs);
}

}  // namespace

int main() {
    char* query = pageQuery();
    std::vector<std::string> ignored;
    const std::vector<std::string> args = runner::argumentsFromQuery(query ? query : "", &ignored);
    const runner::PageOptions page = runner::pageOptionsFromQuery(query ? query : "");
    std::free(query);
    for (const auto& key : ignored)
        engine::logWarning("host", "the page ignores '" + key + "' in its address");

    gGame = new WebGame();
    gGame->page = page;
    std::string error;
    if (!runner::readCommandLine(args, gGame->boot, error)) {
        fail(error);
        return 0;
    }
    for (const auto& a : args)
        if (a == "--size") gGame->fixedSize = true;
    engine::web::usePageLanguage(runner::chooseStartLanguage(
        gGame->options.language, engine::web::pageLanguages(), engine::web::builtLanguages()));
    engine::web::usePagePacks();
    engine::web::BrowserStorage::mount(kStorageFolder, [](bool) {
        pageMark("storage mounted");
        startGame(*gGame);
        pageMark("host up");
        if (gGame->started) launchWhenBootIsIn();
    });
    return 0;
}
