#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/action/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneRegistry.h"
#include "scenes/kitchen/DishFinish.h"
#include "tests/support/game/GameHarness.h"

using engine::Vec2;
using testsupport::GameHarness;

namespace {

const scenes::StepFamily kRow{.className = "SceneTestOwnResult",
                              .recipe = 0,
                              .step = 4,
                              .background = "gfx/BG.jpg",
                              .emptiesCache = true,
                              .dialogWithoutOffset = true};

// A step made of nothing but the finish, with both of its parameters chosen by the test.
class ProbeFinish : public DishFinishScene {
public:
    ProbeFinish(bool withOffset, int background)
        : DishFinishScene(kRow, withOffset), background_(background) {}
    using DishFinishScene::celebrate;

protected:
    void buildStep() override { buildResult(); }
    void finishSetup() override { addOkButton(); }
    // The number ends up in the image name, so 5 gives BGFinish5.jpg.
    int finishBackground() const override { return background_; }
    std::string subtitleCue() const override { return "sfx/menu1_step4"; }

private:
    int background_;
};

ProbeFinish* open(GameHarness& h, bool withOffset, int background) {
    auto scene = engine::Scene::create();
    auto step = std::make_shared<ProbeFinish>(withOffset, background);
    // Kept as a raw pointer because the scene holds the step from here on; it is valid while the
    // harness keeps that scene.
    ProbeFinish* probe = step.get();
    step->init();
    scene->addChild(step, 0, 1);
    h.run(std::move(scene));
    h.step();
    return probe;
}

// Cuts off whatever comes before "gfx/", so the comparison doesn't depend on where the assets are
// stored. A sprite without a texture gives an empty string.
std::string imageOf(const engine::Sprite& s) {
    const std::string src = s.texture() ? s.texture()->source() : "";
    const auto at = src.find("gfx/");
    return at == std::string::npos ? src : src.substr(at);
}

// Start time of the first sound with this name on the harness clock. A sound that never played
// gives -1, which then fails the comparisons with an expected time.
double firstTime(const GameHarness& h, const std::string& name) {
    for (const auto& e : h.eventsOf("sfx"))
        if (e["name"] == name) return e["t"].get<double>();
    return -1;
}

std::shared_ptr<engine::Scene> restaurantStandIn() {
    auto s = engine::Scene::create();
    s->setName("StandIn:SceneRestaurant");
    return s;
}

class DishFinish : public ::testing::Test {
protected:
    // The override is kept outside the harness, so it is set for each test and taken back with
    // null afterwards.
    void SetUp() override { scenes::overrideScene("SceneRestaurant", &restaurantStandIn); }
    void TearDown() override { scenes::overrideScene("SceneRestaurant", nullptr); }
};

}  // namespace

TEST_F(DishFinish, TheConfettiHeightAndTheBackgroundAreTheStepsToChoose) {
    struct Case {
        bool withOffset;
        int background;
        float lowest;
    };
    // On a 768-high screen offsetY is 64.
    for (const Case& c : {Case{true, 5, 640 + 64}, Case{false, 2, 640}}) {
        GameHarness h(1136, 768);
        ProbeFinish* p = open(h, c.withOffset, c.background);
        p->finish();
        EXPECT_EQ(imageOf(*p->background),
                  "gfx/SceneFinish/BGFinish" + std::to_string(c.background) + ".jpg");
        ASSERT_EQ(p->confetti.size(), 75u);
        float low = 1e9f, high = -1e9f;
        for (const engine::Sprite* piece : p->confetti) {
            low = std::min(low, piece->positionY());
            high = std::max(high, piece->positionY());
        }
        EXPECT_GE(low, c.lowest) << "with offset " << c.withOffset;
        EXPECT_LE(high, c.lowest + 1920);
        // Spread over the whole band, not bunched at its foot.
        EXPECT_GT(high - low, 1000);
    }
}

TEST_F(DishFinish, CelebrateRunsTheLeadInThenTheFinishAndThePanelFiveSecondsLater) {
    GameHarness h;
    ProbeFinish* p = open(h, true, 1);
    h.advance(1.2f);
    // Drops what the opening of the scene logged, so that the times below belong to the
    // celebration.
    h.clearEvents();
    const double t0 = h.time();
    bool leadInRan = false;
    p->celebrate({engine::delay(0.7f), engine::call([&] { leadInRan = true; })});
    // Stops 0.05 s short of the 0.7 s lead-in; the next advance goes 0.05 s past it. The pair
    // shows that the finish waits for the lead-in's last action.
    h.advance(0.65f);
    EXPECT_FALSE(leadInRan);
    EXPECT_FALSE(p->frozen);
    h.advance(0.1f);
    EXPECT_TRUE(leadInRan);
    EXPECT_TRUE(p->frozen);
    EXPECT_FALSE(p->buttonMenu->isEnabled());
    EXPECT_FALSE(p->resultPanel->isVisible());
    // Stops on the frame where the panel appears, which lets h.time() below stand for that moment:
    // 0.7 + 5 = 5.7 s.
    ASSERT_TRUE(h.runUntil([&] { return p->resultPanel->isVisible(); }, 6.0f));
    // One and a half frames at 60 per second, 0.025 s, since an action can fire only on a frame.
    const double frame = 1.5 / 60;
    EXPECT_NEAR(firstTime(h, "sfx/applause.ogg") - t0, 0.7, frame);
    EXPECT_NEAR(firstTime(h, "sfx/general_ready_to_serve.ogg") - t0, 3.7, frame);
    EXPECT_NEAR(h.time() - t0, 5.7, frame);
    // The scene picks the result itself, so the sound's name is built from the number it chose.
    EXPECT_NEAR(firstTime(h, "sfx/result_" + std::to_string(p->resultNumber) + ".ogg") - t0, 5.7, frame);
}

TEST_F(DishFinish, OkLeavesForTheRestaurantWithTheSeatStillTakenAndCallerSceneUntouched) {
    GameHarness h;
    CustomVar::idxSelectedPelanggan = 1;
    CustomVar::kursiPelanggan[1] = true;
    CustomVar::callerScene = 9;
    ProbeFinish* p = open(h, true, 1);
    // The button sits in the menu holder, over the panel and under the dialog.
    EXPECT_EQ(p->buttonOk->parent(), p->menuHolder);
    EXPECT_EQ(p->menuHolder->localZOrder(), 2);
    EXPECT_EQ(p->dialogHolder->localZOrder(), 7);
    for (const engine::Sprite* s : {p->resultOverlay, p->resultLight, p->resultPanel, p->resultText}) {
        EXPECT_EQ(s->localZOrder(), 2);
        EXPECT_FALSE(s->isVisible());
    }
    EXPECT_FALSE(p->buttonOk->isVisible());
    p->showPanelResult();
    h.advance(1.1f);
    h.clearEvents();
    h.tap(p->buttonOk->position());
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"showCloseAdsMust"}));
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg"}));
    h.advance(0.6f);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn:SceneRestaurant"}));
    EXPECT_TRUE(CustomVar::kursiPelanggan[1]);
    EXPECT_EQ(CustomVar::callerScene, 9);
}
