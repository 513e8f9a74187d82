#include "engine/platform/web/PhonePage.h"

#include <emscripten/emscripten.h>

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, installPage, (int askFullscreen), {
    var page = Module.phonePage = {awake: false, lock: null, asking: false};
    var refuse = function(e) { e.preventDefault(); };
    // Pinch (Safari's gesture events), double-tap zoom, selection and the context menu. Every
    // touch that moves is taken off the browser too, so nothing scrolls or pulls to refresh.
    ["gesturestart", "gesturechange", "gestureend", "dblclick", "selectstart", "contextmenu", "touchmove"]
        .forEach(function(name) { document.addEventListener(name, refuse, {passive: false}); });
    if (!askFullscreen) return;
    var ask = function() {
        document.removeEventListener("touchend", ask, true);
        var root = document.documentElement;
        if (document.fullscreenElement || !root.requestFullscreen || document.fullscreenEnabled === false) return;
        try {
            var asked = root.requestFullscreen({navigationUI: "hide"});
            if (asked && asked.then) asked.then(function() {
                // Held in landscape where the browser allows it (fullscreen first, on phones).
                if (screen.orientation && screen.orientation.lock)
                    screen.orientation.lock("landscape").catch(function() {});
            }, function() {});
        } catch (e) {}
    };
    // A finger lifted is what lets a page go fullscreen.
    document.addEventListener("touchend", ask, true);
});

EM_JS(int, uprightNow, (), {
    if (!window.matchMedia) return 0;
    return matchMedia("(orientation: portrait) and (pointer: coarse)").matches ? 1 : 0;
});

EM_JS(void, showTurn, (int on), {
    if (document.body) document.body.classList.toggle("upright", !!on);
});

EM_JS(void, setAwake, (int on), {
    var page = Module.phonePage;
    if (!page) return;
    page.awake = !!on;
    if (!on) {
        if (page.lock) page.lock.release().catch(function() {});
        page.lock = null;
        return;
    }
    if (page.lock || page.asking || !navigator.wakeLock || !navigator.wakeLock.request) return;
    page.asking = true;
    var done = function() { page.asking = false; };
    try {
        navigator.wakeLock.request("screen").then(function(lock) {
            done();
            if (!page.awake) return lock.release().catch(function() {});
            page.lock = lock;
            // The browser lets go when the page is hidden; the next foreground asks again.
            lock.addEventListener("release", function() { if (page.lock === lock) page.lock = null; });
        }, done);
    } catch (e) {
        done();
    }
});
// clang-format on

}  // namespace

void PhonePage::install(bool askFullscreen) { installPage(askFullscreen ? 1 : 0); }

bool PhonePage::isUpright() { return uprightNow() != 0; }

void PhonePage::showTurnPicture(bool on) { showTurn(on ? 1 : 0); }

void PhonePage::keepAwake(bool on) { setAwake(on ? 1 : 0); }

}  // namespace engine::web
