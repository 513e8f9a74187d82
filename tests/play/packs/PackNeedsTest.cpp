#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "core/CustomVar.h"
#include "engine/base/Files.h"
#include "engine/packs/Packs.h"
#include "engine/render/TextureCache.h"
#include "runner/autoplay/Autoplay.h"
#include "runner/start/SceneStart.h"
#include "scenes/ScenePacks.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/game/GameHarness.h"

using testsupport::GameHarness;

namespace {

bool contains(const std::vector<std::string>& packs, const std::string& pack) {
    return std::find(packs.begin(), packs.end(), pack) != packs.end();
}

// Every asset looked up while it lives.
struct Lookups {
    std::vector<std::string> paths;
    Lookups() {
        engine::Files::setLookupObserver([this](std::string_view p) { paths.emplace_back(p); });
    }
    ~Lookups() { engine::Files::setLookupObserver(nullptr); }
};

// The pack of a file of the built assets, atlas pages by the images on them.
std::string packOf(const std::string& path) {
    static const scenes::ReadAsset read = [](const std::string& p, std::string& text) {
        std::ifstream in(engine::Files::root() + "/" + p, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    };
    return scenes::packOfAsset(path, read);
}

}  // namespace

// On a page a screen can only read what its packs brought: a file in another pack would be a
// missing image there. Each screen opened on its own, as `?scene=` starts it, through its opening.
TEST(PackNeeds, EveryScreenOpenedOnItsOwnReadsOnlyFromItsPacks) {
    for (const scenes::SceneEntry& e : scenes::allScenes()) {
        if (!e.factory) continue;
        GameHarness h;
        runner::prepareSceneStart(std::string(e.name));
        // As on a page where only this screen's packs came: the next screen waits for its own.
        std::vector<std::string> all = {scenes::kBootPack};
        all.insert(all.end(), scenes::streamingOrder().begin(), scenes::streamingOrder().end());
        engine::Packs::shared().setSource(all, {}, e.packs, [](const std::string&, int) {});
        struct Reset {
            ~Reset() { engine::Packs::shared().reset(); }
        } reset;
        std::set<std::string> wrong;
        {
            Lookups seen;
            ASSERT_TRUE(h.openScene(e.name)) << e.name;
            h.advance(5.0f);
            for (const std::string& p : seen.paths)
                if (!contains(e.packs, packOf(p))) wrong.insert(p + " (" + packOf(p) + ")");
        }
        EXPECT_TRUE(wrong.empty()) << e.name << " reads files of packs it does not name:\n"
                                   << [&] {
                                          std::string s;
                                          for (const auto& w : wrong)
                                              s += "  " + w + "\n";
                                          return s;
                                      }();
    }
}

// The whole game played by the bot, every dish: each lookup is in a pack of the screen that
// runs, or of the one it is fading from, or of the one it is opening (or of the one after,
// whose opening images may be decoded ahead).
TEST(PackNeeds, TheWholeGamePlayedReadsOnlyFromTheRunningScreensPacks) {
    GameHarness h(1136, 640, 7);
    struct Lookup {
        std::string path;
        std::size_t opened;  // screens handed over before it
        std::uint64_t frame;
    };
    std::vector<Lookup> lookups;
    std::vector<std::pair<std::string, std::uint64_t>> opened;
    const int observer = h.director().addSceneObserver(
        [&](engine::Scene& s) { opened.emplace_back(s.name(), h.director().frameCount()); });
    engine::Files::setLookupObserver([&](std::string_view p) {
        lookups.push_back({std::string(p), opened.size(), h.director().frameCount()});
    });
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    {
        std::FILE* out = std::fopen("/dev/null", "w");
        runner::AutoplayRun run(h.director(), runner::AutoplayRun::cookableDishes(), out);
        for (int frame = 0; frame < 60 * 3600 && !run.done(); ++frame) {
            run.afterFrame();
            run.beforeFrame();
            h.step();
        }
        EXPECT_TRUE(run.done());
        run.finish(!run.done());
        std::fclose(out);
    }
    engine::Files::setLookupObserver(nullptr);
    h.director().removeSceneObserver(observer);

    std::set<std::string> wrong;
    for (const Lookup& l : lookups) {
        std::vector<std::string> allowed;
        auto add = [&](std::size_t i) {
            const auto packs = scenes::packsOf(opened[i].first);
            allowed.insert(allowed.end(), packs.begin(), packs.end());
        };
        if (l.opened >= 1) add(l.opened - 1);
        if (l.opened >= 2) add(l.opened - 2);
        if (l.opened < opened.size() && opened[l.opened].second == l.frame) add(l.opened);
        // Images decoded ahead for the screen after the next (only once its packs are in).
        if (l.opened + 1 < opened.size() && opened[l.opened + 1].second <= l.frame + 60) add(l.opened + 1);
        const std::string pack = packOf(l.path);
        if (!contains(allowed, pack))
            wrong.insert(l.path + " (" + pack + ") in " +
                         (l.opened ? opened[l.opened - 1].first : "start-up"));
    }
    std::string list;
    for (const auto& w : wrong)
        list += "  " + w + "\n";
    EXPECT_TRUE(wrong.empty()) << "files read outside the running screen's packs:\n" << list;
}

// Every file in one of the known packs, the splash's own in the boot pack.
TEST(PackNeeds, EveryAssetGoesInAKnownPackAndTheSplashInTheBootPack) {
    const auto& order = scenes::streamingOrder();
    for (const char* path :
         {"gfx/FG.png", "gfx/SceneSplash/Title.png", "gfx/SceneLoading/BG.jpg", "sfx/zurbel_tagline.ogg"})
        EXPECT_EQ(packOf(path), "boot") << path;
    const std::pair<const char*, const char*> cases[] = {
        {"gfx/SceneMenu/BG.jpg", "front"},
        {"gfx/SceneMenu5SosisBBQStep1/Sosis.png", "dish5"},
        {"gfx/SceneMenu10SpecialRibsBBQStep2/Iga.png", "dish10"},
        {"gfx/SceneMenu1MixVegetableBBQStep1/Tomat.png", "dish1"},
        {"sfx/menu10_step2.ogg", "dish10"},
        {"sfx/title_menu1.ogg", "dish1"},
        {"sfx/menu1_step1.ogg", "dish1"},
        {"gfx/SceneRestaurant/BG.jpg", "restaurant"},
        {"gfx/JamJarum.png", "kitchen"},
        {"gfx/textures.txt", "boot"},
        {"gfx/SceneMenu5SosisBBQStep1/textures.txt", "boot"},
    };
    for (const auto& [path, pack] : cases)
        EXPECT_EQ(packOf(path), pack) << path;
    EXPECT_EQ(order.front(), "front");
    EXPECT_EQ(order.size(), 13u);  // front, restaurant, kitchen and ten dishes
}

// A page goes with the earliest pack of the images on it: every screen that draws one has it.
TEST(PackNeeds, AnAtlasPageGoesWithTheEarliestPackOfItsImages) {
    const std::map<std::string, std::string> files = {
        {"gfx/textures.txt",
         "# image format [page x y width height]\n"
         "Ceklis.png rgba4444 _atlas-rgba4444-1.png 2 2 120 120\n"
         "JamJarum.png rgba4444 _atlas-rgba4444-1.png 130 2 16 56\n"
         "KuasSaus.png rgba4444 _atlas-rgba4444-2.png 2 2 130 170\n"},
        {"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/textures.txt",
         "Adonan1.png rgba4444 _atlas-rgba4444-1.png 2 2 230 110\n"
         "Adonan2.png rgba4444 _atlas-rgba4444-1.png 2 120 230 110\n"
         "Mangkok.png rgba4444 _atlas-rgba8888-1.png 2 2 200 100\n"},
        // A language's own page of the same name holds only its dish's own picture.
        {"lang/de/gfx/SceneMenu3TenderloinSteakBBQSauceStep2/textures.txt",
         "Mangkok.png rgba4444 _atlas-rgba4444-1.png 2 2 200 100\n"},
    };
    const scenes::ReadAsset read = [&](const std::string& path, std::string& text) {
        const auto it = files.find(path);
        if (it == files.end()) return false;
        text = it->second;
        return true;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"gfx/_atlas-rgba4444-1.png", "restaurant"},  // the order tick with a kitchen clock hand
        {"gfx/_atlas-rgba4444-2.png", "kitchen"},
        {"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/_atlas-rgba4444-1.png", "kitchen"},  // a shared sauce
        {"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/_atlas-rgba8888-1.png", "dish3"},
        {"gfx/SceneMenu3TenderloinSteakBBQSauceStep2/textures.txt", "boot"},
        {"spine/textures.txt", "boot"},  // looked for even where there is none
        // A language's copies go with the files they stand for, its pages by its own index.
        {"lang/de/gfx/SceneMenu3TenderloinSteakBBQSauceStep2/_atlas-rgba4444-1.png", "dish3"},
        {"lang/id/gfx/SceneMenu/ButtonPlay.png", "front"},
        {"lang/pt-BR/sfx/menu5_step1.ogg", "dish5"},
        {"lang/id/gfx/SceneLoading/textures.txt", "boot"},
    };
    for (const auto& [path, pack] : cases)
        EXPECT_EQ(scenes::packOfAsset(path, read), pack) << path;
}
