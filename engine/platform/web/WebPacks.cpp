#include "engine/platform/web/WebPacks.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/packs/Packs.h"

namespace {

std::vector<std::string> gNames;

// clang-format off
EM_JS(int, pagePackCount, (), { var p = Module.emberfeastPacks; return p ? p.list.length : 0; });
EM_JS(char*, pagePackName, (int i), { return stringToNewUTF8(Module.emberfeastPacks.list[i].name); });
EM_JS(double, pagePackSize, (int i), { return Module.emberfeastPacks.list[i].size; });
EM_JS(int, pagePackIsIn, (int i), { return Module.emberfeastPacks.list[i].state === "in" ? 1 : 0; });
EM_JS(void, pagePackFetch, (int i, int attempt), { Module.emberfeastPacks.fetch(i, attempt); });
EM_JS(void, listenForTheNetwork, (), {
    window.addEventListener("online", function() { if (Module._emberfeast_network_back) Module._emberfeast_network_back(); });
});
// clang-format on

enum Event { kProgress = 0, kArrived = 1, kFailed = 2 };

}  // namespace

// The page's loader reports here (by index in its list).
extern "C" EMSCRIPTEN_KEEPALIVE void emberfeast_pack_event(int index, int kind, double loaded, double total) {
    if (index < 0 || index >= static_cast<int>(gNames.size())) return;
    engine::Packs& packs = engine::Packs::shared();
    const std::string& name = gNames[static_cast<std::size_t>(index)];
    if (kind == kProgress) packs.progressed(name, loaded, total);
    if (kind == kArrived) packs.arrived(name);
    if (kind == kFailed) packs.failed(name);
}

// The browser says the network is back: what failed every attempt is fetched again at once, with
// no tap needed.
extern "C" EMSCRIPTEN_KEEPALIVE void emberfeast_network_back() { engine::Packs::shared().retry(); }

namespace engine::web {

void usePagePacks() {
    const int n = pagePackCount();
    // A page without packs (everything preloaded) has every pack in, as the desktop.
    if (n <= 0) return;
    gNames.clear();
    std::vector<double> sizes;
    std::vector<std::string> in;
    for (int i = 0; i < n; ++i) {
        char* name = pagePackName(i);
        gNames.emplace_back(name ? name : "");
        std::free(name);
        sizes.push_back(pagePackSize(i));
        if (pagePackIsIn(i)) in.push_back(gNames.back());
    }
    listenForTheNetwork();
    Packs::shared().setSource(gNames, sizes, in, [](const std::string& name, int attempt) {
        for (std::size_t i = 0; i < gNames.size(); ++i)
            if (gNames[i] == name) return pagePackFetch(static_cast<int>(i), attempt);
    });
    // The chosen language's packs, "lang/<tag>/<pack>", are parts of the packs they belong to.
    for (const std::string& name : gNames) {
        if (!name.starts_with("lang/")) continue;
        const std::size_t slash = name.find('/', 5);
        if (slash != std::string::npos) Packs::shared().addPart(name.substr(slash + 1), name);
    }
}

}  // namespace engine::web
