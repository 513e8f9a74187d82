#include "scenes/ScenePacks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/packs/Packs.h"
#include "engine/render/TextureCache.h"

namespace scenes {
namespace {

// Paths are split at their first folder, so that these prefixes are not read as asset paths
// of their own by the asset check.
constexpr std::string_view kImages = "gfx";
constexpr std::string_view kSounds = "sfx";
constexpr std::string_view kSkeletons = "spine";
// A language's own copies: lang/<tag>/<path>.
constexpr std::string_view kLanguages = "lang";
// Atlas pages are named "_atlas-<format>-<n>.png" by the image generator.
constexpr std::string_view kAtlasPagePrefix = "_atlas";

struct Rule {
    std::string_view root;  // kImages, kSounds or kSkeletons
    std::string_view rest;  // a folder ("Button/") or a file's path up to any point
    std::string_view pack;
};

bool under(std::string_view path, std::string_view root, std::string_view rest) {
    return path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/' &&
           path.substr(root.size() + 1).starts_with(rest);
}

// First match wins. What a screen shares with the screens before it in streaming order goes
// in the earliest pack that needs it; what several dishes share goes in the kitchen.
constexpr std::array kRules = {
    // What the splash and loading screens draw and play.
    Rule{kImages, "SceneSplash/", "boot"},
    Rule{kImages, "SceneLoading/", "boot"},
    Rule{kImages, "FG.png", "boot"},
    Rule{kSounds, "zurbel_tagline.", "boot"},
    // Menu, settings and the exit panel.
    Rule{kImages, "SceneMenu/", "front"},
    Rule{kImages, "SceneSetting/", "front"},
    Rule{kImages, "SceneExit/", "front"},
    Rule{kImages, "Button/", "front"},
    Rule{kImages, "BGTransparan.png", "front"},
    Rule{kSkeletons, "Rudur.", "front"},
    Rule{kSounds, "theme.", "front"},
    Rule{kSounds, "title.", "front"},
    Rule{kSounds, "title_sub", "front"},
    Rule{kSounds, "touch", "front"},
    Rule{kSounds, "moveDown.", "front"},
    Rule{kSounds, "chara_menu", "front"},
    // The restaurant and its customers.
    Rule{kImages, "SceneRestaurant/", "restaurant"},
    Rule{kImages, "DialogKonfirmasi/", "restaurant"},
    Rule{kImages, "Ceklis.png", "restaurant"},
    Rule{kSkeletons, "Buyer", "restaurant"},
    Rule{kSounds, "chara_suka", "restaurant"},
    Rule{kSounds, "charaboy", "restaurant"},
    Rule{kSounds, "feedback_are_you_sure.", "restaurant"},
    Rule{kSounds, "feedback_lets_get_started.", "restaurant"},
    Rule{kSounds, "general_welcome.", "restaurant"},
    // Dish files other dishes use too.
    Rule{kImages, "SceneMenu3TenderloinSteakBBQSauceStep4/", "kitchen"},
    Rule{kImages, "SceneMenu1MixVegetableBBQStep2/ItemBakar", "kitchen"},
    Rule{kImages, "SceneMenu1MixVegetableBBQStep2/TusukSate", "kitchen"},
    Rule{kImages, "SceneMenu3TenderloinSteakBBQSauceStep2/Adonan2.png", "kitchen"},
    Rule{kImages, "SceneMenu5SosisBBQStep2/BBQSausSosis.png", "kitchen"},
    Rule{kImages, "SceneMenu5SosisBBQStep2/MetegaSosis.png", "kitchen"},
    Rule{kImages, "SceneMenu6ShripBBQwithBlackPaperStep3/Piring.png", "kitchen"},
    Rule{kSounds, "menu1_step3.", "kitchen"},
    Rule{kSounds, "menu1_step4.", "kitchen"},
    Rule{kSounds, "menu3_step2.", "kitchen"},
};

// A dish's step folders (SceneMenu<n>...) and cues (menu<n>_..., title_menu<n>.) are its own.
int dishOf(std::string_view path) {
    struct Lead {
        std::string_view root, rest;
        bool folder;  // a step folder, else a sound
    };
    for (const Lead& lead : {Lead{kImages, "SceneMenu", true}, Lead{kSounds, "menu", false},
                             Lead{kSounds, "title_menu", false}}) {
        if (!under(path, lead.root, lead.rest)) continue;
        const std::size_t digits = lead.root.size() + 1 + lead.rest.size();
        std::size_t i = digits;
        int n = 0;
        while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i])) && n <= 10)
            n = n * 10 + (path[i++] - '0');
        if (i == digits || n < 1 || n > 10 || i >= path.size()) return 0;
        const char after = path[i];
        if (lead.folder ? std::isalpha(static_cast<unsigned char>(after)) != 0
                        : (after == '_' || after == '.'))
            return n;
    }
    return 0;
}

std::string packOfFile(std::string_view path) {
    for (const Rule& r : kRules)
        if (under(path, r.root, r.rest)) return std::string(r.pack);
    if (const int n = dishOf(path)) return "dish" + std::to_string(n);
    return "kitchen";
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

namespace {

// The boot pack first, then the streaming order.
std::size_t rank(const std::string& pack) {
    if (pack == kBootPack) return 0;
    const auto& order = streamingOrder();
    return 1 + static_cast<std::size_t>(std::find(order.begin(), order.end(), pack) - order.begin());
}

}  // namespace

std::string packOfAsset(std::string_view path, const ReadAsset& read) {
    // A language's copy goes where the file it stands for goes (in that language's own pack);
    // its pages are listed in its own folder's index.
    std::string_view language;
    if (path.starts_with(kLanguages) && path.size() > kLanguages.size() + 1 &&
        path[kLanguages.size()] == '/') {
        const std::size_t end = path.find('/', kLanguages.size() + 1);
        if (end != std::string_view::npos) {
            language = path.substr(0, end + 1);
            path.remove_prefix(end + 1);
        }
    }
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = path.substr(0, slash + 1);
    const std::string_view name = path.substr(slash + 1);
    if (name == engine::TextureCache::kIndexName) return kBootPack;
    std::string index;
    if (name.starts_with(kAtlasPagePrefix) && read &&
        read(std::string(language) + std::string(folder) + engine::TextureCache::kIndexName, index)) {
        std::string earliest;
        for (const auto& line : engine::TextureCache::parseIndex(index)) {
            if (line.page != name) continue;
            const std::string pack = packOfFile(std::string(folder) + line.name);
            if (earliest.empty() || rank(pack) < rank(earliest)) earliest = pack;
        }
        if (!earliest.empty()) return earliest;
    }
    return packOfFile(path);
}

void preferDish(int recipe) {
    if (recipe < 1 || recipe > 10) return;
    engine::Packs::shared().prefer({"kitchen", "dish" + std::to_string(recipe)});
}

}  // namespace scenes
