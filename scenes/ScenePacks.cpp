#include "scenes/ScenePacks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/packs/Packs.h"

namespace scenes {
namespace {

struct Rule {
    std::string_view prefix;  // a folder ("gfx/Button/") or a file's path up to any point
    std::string_view pack;
};

// First match wins. What a screen shares with the screens before it in streaming order goes
// in the earliest pack that needs it; what several dishes share goes in the kitchen.
constexpr std::array kRules = {
    // What the splash and loading screens draw and play.
    Rule{"gfx/SceneSplash/", "boot"},
    Rule{"gfx/SceneLoading/", "boot"},
    Rule{"gfx/FG.png", "boot"},
    Rule{"sfx/zurbel_tagline.", "boot"},
    // Menu, settings and the exit panel.
    Rule{"gfx/SceneMenu/", "front"},
    Rule{"gfx/SceneSetting/", "front"},
    Rule{"gfx/SceneExit/", "front"},
    Rule{"gfx/Button/", "front"},
    Rule{"gfx/BGTransparan.png", "front"},
    Rule{"spine/Rudur.", "front"},
    Rule{"sfx/theme.", "front"},
    Rule{"sfx/title.", "front"},
    Rule{"sfx/title_sub", "front"},
    Rule{"sfx/touch", "front"},
    Rule{"sfx/moveDown.", "front"},
    Rule{"sfx/chara_menu", "front"},
    // The restaurant and its customers.
    Rule{"gfx/SceneRestaurant/", "restaurant"},
    Rule{"gfx/DialogKonfirmasi/", "restaurant"},
    Rule{"gfx/Ceklis.png", "restaurant"},
    Rule{"spine/Buyer", "restaurant"},
    Rule{"sfx/chara_suka", "restaurant"},
    Rule{"sfx/charaboy", "restaurant"},
    Rule{"sfx/feedback_are_you_sure.", "restaurant"},
    Rule{"sfx/feedback_lets_get_started.", "restaurant"},
    Rule{"sfx/general_welcome.", "restaurant"},
    // Dish files other dishes use too.
    Rule{"gfx/SceneMenu3TenderloinSteakBBQSauceStep4/", "kitchen"},
    Rule{"gfx/SceneMenu1MixVegetableBBQStep2/ItemBakar", "kitchen"},
    Rule{"gfx/SceneMenu1MixVegetableBBQStep2/TusukSate", "kitchen"},
    Rule{"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/Adonan2.png", "kitchen"},
    Rule{"gfx/SceneMenu5SosisBBQStep2/BBQSausSosis.png", "kitchen"},
    Rule{"gfx/SceneMenu5SosisBBQStep2/MetegaSosis.png", "kitchen"},
    Rule{"gfx/SceneMenu6ShripBBQwithBlackPaperStep3/Piring.png", "kitchen"},
    Rule{"sfx/menu1_step3.", "kitchen"},
    Rule{"sfx/menu1_step4.", "kitchen"},
    Rule{"sfx/menu3_step2.", "kitchen"},
};

// "gfx/SceneMenu<n>..." and "sfx/menu<n>_..." / "sfx/title_menu<n>." belong to dish n.
int dishOf(std::string_view path) {
    for (std::string_view lead : {"gfx/SceneMenu", "sfx/menu", "sfx/title_menu"}) {
        if (!path.starts_with(lead)) continue;
        std::size_t i = lead.size();
        int n = 0;
        while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i])) && n <= 10)
            n = n * 10 + (path[i++] - '0');
        if (i == lead.size() || n < 1 || n > 10 || i >= path.size()) return 0;
        const char after = path[i];
        if (lead == "gfx/SceneMenu" ? std::isalpha(static_cast<unsigned char>(after))
                                    : (after == '_' || after == '.'))
            return n;
    }
    return 0;
}

}  // namespace

const std::vector<std::string>& streamingOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> o = {"front", "restaurant", "kitchen"};
        for (int n = 1; n <= 10; ++n)
            o.push_back("dish" + std::to_string(n));
        return o;
    }();
    return order;
}

std::string packOfAsset(std::string_view path) {
    for (const Rule& r : kRules)
        if (path.starts_with(r.prefix)) return std::string(r.pack);
    if (const int n = dishOf(path)) return "dish" + std::to_string(n);
    return "kitchen";
}

void preferDish(int recipe) {
    if (recipe < 1 || recipe > 10) return;
    engine::Packs::shared().prefer({"kitchen", "dish" + std::to_string(recipe)});
}

}  // namespace scenes
