#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameApp.h"
#include "engine/render/TextureCache.h"
#include "scenes/front/SceneMenu.h"
#include "scenes/front/SceneSplash.h"
#include "tests/scenes/front/FrontTestSupport.h"
#include "tests/support/DecodingRenderer.h"
#include "tests/support/game/GameHarness.h"

using testsupport::DecodingRenderer;
using testsupport::GameHarness;

namespace {

using Paths = std::set<std::string>;

Paths asSet(const std::vector<std::string_view>& list) { return {list.begin(), list.end()}; }
Paths asSet(const std::vector<std::string>& list) { return {list.begin(), list.end()}; }

// What the renderer is handed for each image: its atlas page, if it lies on one.
Paths drawnAs(const std::vector<std::string_view>& list) {
    Paths out;
    for (std::string_view path : list) {
        const engine::TexturePtr t = engine::TextureCache::shared().find(path);
        out.insert(t && t->page() ? t->page()->source() : std::string(path));
    }
    return out;
}

bool menuRuns(GameHarness& h) { return fronttest::layerOf<SceneMenu>(h) != nullptr; }

}  // namespace

// The loading screen decodes the menu's first pictures while it runs; those are exactly the
// ones the menu shows once it is in, so the menu waits for none and nothing decoded is left
// lying in memory.
TEST(OpeningImages, TheLoadingScreenDecodesWhatTheMenuShowsFirstAndNothingElse) {
    GameHarness h;
    DecodingRenderer gpu;
    h.director().setRenderer(&gpu);
    auto& cache = engine::TextureCache::shared();
    ASSERT_TRUE(h.openScene("SceneLoading"));
    cache.finishPrefetch();
    EXPECT_EQ(asSet(cache.pathsInMemory()), asSet(SceneMenu::openingImages()))
        << "the menu's opening pictures, not the loading screen's own (drawn first) nor any other screen's";

    ASSERT_TRUE(h.runUntil([&] { return menuRuns(h) && !h.director().isInTransition(); }, 2.0f));
    gpu.drawn.clear();
    h.step();
    EXPECT_EQ(gpu.drawn, drawnAs(SceneMenu::openingImages()));
    EXPECT_TRUE(cache.pathsInMemory().empty()) << "every decoded picture was uploaded and dropped";
}

TEST(OpeningImages, TheSplashsPicturesAreDecodedAheadAndAllShownBeforeItEnds) {
    GameHarness h;
    DecodingRenderer gpu;
    h.director().setRenderer(&gpu);
    auto& cache = engine::TextureCache::shared();
    GameApp::prefetchFirstScene();
    cache.finishPrefetch();
    EXPECT_EQ(asSet(cache.pathsInMemory()), asSet(SceneSplash::openingImages()));

    ASSERT_TRUE(h.openScene("SceneSplash"));
    h.advance(4.65f);
    for (const std::string& path : drawnAs(SceneSplash::openingImages()))
        EXPECT_TRUE(gpu.drawn.count(path)) << path << " decoded ahead but never shown";
    EXPECT_TRUE(cache.pathsInMemory().empty());
}

// With nothing that shows pixels (a headless run), no picture is ever decoded.
TEST(OpeningImages, WithoutARendererThatShowsPixelsNothingIsDecoded) {
    GameHarness h;  // the null renderer
    auto& cache = engine::TextureCache::shared();
    ASSERT_TRUE(h.openScene("SceneLoading"));
    cache.finishPrefetch();
    ASSERT_TRUE(h.runUntil([&] { return menuRuns(h); }, 2.0f));
    h.advance(1.0f);
    EXPECT_GT(cache.size(), 0u);
    EXPECT_TRUE(cache.pathsInMemory().empty());
}
