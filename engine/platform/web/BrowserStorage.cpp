/*
 * Keeps a folder in IndexedDB through Emscripten's IDBFS. Mounting starts an asynchronous load in
 * JavaScript, which reports back through the exported emberfeast_storage_ready; that records the
 * outcome and calls the waiting callback. Flushing does nothing until a load has succeeded.
 */
#include "engine/platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"

namespace engine::web {
namespace {

std::function<void(bool)>& readyCallback() {
    static std::function<void(bool)> fn;
    return fn;
}

bool gPersistent = false;

// clang-format off
EM_JS(void, mountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("storage: cannot mount " + path + ": " + e);
        _emberfeast_storage_ready(0);
        return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.warn("storage: cannot read the saved files: " + err);
        _emberfeast_storage_ready(err ? 0 : 1);
    });
});

EM_JS(void, flushFolders, (), {
    var state = Module.storageFlush || (Module.storageFlush = {running: false, again: false});
    if (state.running) {
        // Requests made during a copy collapse into one: three of them cause a single further run,
        // which picks up what the current copy may have missed.
        state.again = true;
        return;
    }
    var run = function() {
        state.running = true;
        state.again = false;
        // False copies memory to the database; the true in mountFolder goes the other way.
        FS.syncfs(false, function(err) {
            if (err) console.warn("storage: cannot save: " + err);
            state.running = false;
            if (state.again) run();
        });
    };
    run();
});
// clang-format on

}  // namespace

void BrowserStorage::mount(const std::string& folder, std::function<void(bool)> ready) {
    readyCallback() = std::move(ready);
    mountFolder(folder.c_str());
}

void BrowserStorage::flush() {
    if (gPersistent) flushFolders();
}

bool BrowserStorage::isPersistent() { return gPersistent; }

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void emberfeast_storage_ready(int ok) {
    engine::web::gPersistent = ok != 0;
    if (!ok) engine::logWarning("storage", "settings are kept for this page only");
    // Moved to a local first, so a callback that calls mount again does not replace the function
    // being run.
    if (auto fn = std::move(engine::web::readyCallback())) fn(ok != 0);
}
