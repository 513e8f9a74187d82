#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "scenes/SceneList.h"
#include "scenes/SceneRegistry.h"
#include "scenes/frame/CookingStepScene.h"
#include "tests/support/game/GameHarness.h"

using engine::Vec2;
using testsupport::GameHarness;

namespace {

const scenes::StepFamily kFirstRow{.className = "SceneTestFirstStep",
                                   .recipe = 5,
                                   .step = 1,
                                   .background = "gfx/BG.jpg",
                                   .first = true,
                                   .nextScene = "SceneTestNext"};
const scenes::StepFamily kLastRow{.className = "SceneTestLastStep",
                                  .recipe = 5,
                                  .step = 2,
                                  .background = "gfx/BG2.jpg",
                                  .nextScene = "SceneTestPlating",
                                  .callerScene = 5,
                                  .emptiesCache = true};
const scenes::StepFamily kNoOffsetRow{.className = "SceneTestResultStep",
                                      .recipe = 0,
                                      .step = 4,
                                      .background = "gfx/BG.jpg",
                                      .emptiesCache = true,
                                      .dialogWithoutOffset = true};

// A step with nothing of its own but a counter of the touches that reach it.
class ProbeStep : public CookingStepScene {
public:
    explicit ProbeStep(const scenes::StepFamily& row) : CookingStepScene(row) {}
    // Claims the touch by returning true, so that its moves and its end are delivered here as well
    // and can be counted.
    bool onTouchBegan(const engine::Touch&) override {
        ++began;
        return true;
    }
    void onTouchMoved(const engine::Touch&) override { ++moved; }
    void onTouchEnded(const engine::Touch&) override { ++ended; }
    int began = 0, moved = 0, ended = 0;
};

struct FirstStep : ProbeStep {
    FirstStep() : ProbeStep(kFirstRow) {}
    using CookingStepScene::image;
    using CookingStepScene::placeSprite;
};
struct LastStep : ProbeStep {
    LastStep() : ProbeStep(kLastRow) {}
};
struct ResultStep : ProbeStep {
    ResultStep() : ProbeStep(kNoOffsetRow) {}
};

// Serves as the factory for three registry names, yet the scene is called StandIn for each of
// them. The harness logs the scene's own name, so a test sees StandIn whichever of the three was
// asked for.
std::shared_ptr<engine::Scene> standIn() {
    auto s = engine::Scene::create();
    s->setName("StandIn");
    return s;
}

class CookingStep : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SceneTestNext", "SceneTestPlating", "SceneRestaurant"})
            scenes::overrideScene(name, &standIn);
    }
    // A null factory takes the override out again, so that later tests in the same process get the
    // registry's own scene for these names.
    void TearDown() override {
        for (const char* name : {"SceneTestNext", "SceneTestPlating", "SceneRestaurant"})
            scenes::overrideScene(name, nullptr);
    }

    template <class T>
    T* open(GameHarness& h) {
        // The pointer is fetched before the scene is moved into the harness, as the local cannot
        // be used afterwards. It owns nothing and is valid only while this scene lives; the cast
        // is unchecked and relies on makeScene giving tag 1 to the T it creates.
        auto scene = CookingStepScene::makeScene<T>();
        T* step = static_cast<T*>(scene->childByTag(1));
        h.run(std::move(scene));
        return step;
    }

    static std::vector<std::pair<std::string, double>> timedSounds(const GameHarness& h) {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& e : h.eventsOf("sfx"))
            out.emplace_back(e["name"], e["t"]);
        return out;
    }
};

}  // namespace

TEST_F(CookingStep, FirstStepLogsItsNameStartsAGameThemeAndSpeaksItsCuesOnTime) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent"}));
    EXPECT_EQ(h.eventsOf("java")[0]["args"][0], "SceneTestFirstStep");
    const auto music = h.eventsOf("music");
    // Stopped (kept loaded) by the opening and again by the theme service, then the theme.
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music[0]["op"], "stop");
    EXPECT_EQ(music[1]["op"], "stop");
    EXPECT_EQ(music[2]["op"], "play");
    const std::string theme = music[2]["name"];
    EXPECT_TRUE(theme == "sfx/gameplay1.ogg" || theme == "sfx/gameplay2.ogg" || theme == "sfx/gameplay3.ogg")
        << theme;
    EXPECT_FALSE(step->frozen);

    h.advance(3.0f);
    EXPECT_EQ(timedSounds(h),
              (std::vector<std::pair<std::string, double>>{
                  {"sfx/bell3.ogg", 0.3}, {"sfx/title_menu5.ogg", 1.0}, {"sfx/menu5_step1.ogg", 2.8}}));
}

TEST_F(CookingStep, LaterStepKeepsTheMusicAndSpeaksOneCueAfterASecond) {
    GameHarness h;
    open<LastStep>(h);
    h.advance(1.5f);
    EXPECT_TRUE(h.eventsOf("music").empty());
    EXPECT_EQ(timedSounds(h), (std::vector<std::pair<std::string, double>>{{"sfx/menu5_step2.ogg", 1.0}}));
}

struct OffsetCase {
    int windowHeight;
    int offsetY;
};

class CookingStepOffset : public CookingStep, public ::testing::WithParamInterface<OffsetCase> {};

// With a window 768 high the offset is (768 - 640) / 2 = 64, so the background's centre goes from
// 320 to 384, half the window height. The dialog is parked above the visible area: its panel at
// 1069 + 64 = 1133 and its buttons at 928 + 64 = 992.
TEST_P(CookingStepOffset, EveryDesignYMovesUpByOffsetY) {
    GameHarness h(1136, GetParam().windowHeight);
    FirstStep* step = open<FirstStep>(h);
    const float oy = static_cast<float>(GetParam().offsetY);
    EXPECT_EQ(step->offsetY, GetParam().offsetY);
    EXPECT_EQ(step->background->position(), (Vec2{568, 320 + oy}));
    EXPECT_EQ(step->buttonMenu->position(), (Vec2{57, 586 + oy}));
    EXPECT_EQ(step->dialogOverlay->position(), (Vec2{568, 320 + oy}));
    // The filler bars sit right above and below the background.
    EXPECT_FLOAT_EQ(step->fgTop->boundingBox().minY(), step->background->boundingBox().maxY());
    EXPECT_FLOAT_EQ(step->fgBottom->boundingBox().maxY(), step->background->boundingBox().minY());
    // Parked dialog.
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{567, 1069 + oy}));
    EXPECT_EQ(step->buttonNo->position(), (Vec2{487, 928 + oy}));
    EXPECT_EQ(step->buttonYes->position(), (Vec2{651, 928 + oy}));
}

INSTANTIATE_TEST_SUITE_P(Screens, CookingStepOffset,
                         ::testing::Values(OffsetCase{640, 0}, OffsetCase{768, 64}, OffsetCase{852, 106}));

TEST_F(CookingStep, PlacedSpritesStandAtTheirDesignPlaceOnATallerScreen) {
    GameHarness h(1136, 768);  // offsetY 64
    FirstStep* step = open<FirstStep>(h);

    engine::Sprite* bowl = step->placeSprite("gfx/Petunjuk3.png", {400, 200});
    EXPECT_EQ(bowl->parent(), step);
    EXPECT_EQ(bowl->position(), (Vec2{400, 264}));
    EXPECT_EQ(bowl->localZOrder(), 0);
    EXPECT_EQ(step->placeSprite("gfx/Petunjuk3.png", {10, 20}, 3)->localZOrder(), 3);

    // Carried by another node, a sprite still stands at its design place on screen.
    engine::Sprite* inBowl = step->placeSprite(bowl, "gfx/Petunjuk3.png", {420, 190}, 1);
    EXPECT_EQ(inBowl->parent(), bowl);
    EXPECT_EQ(inBowl->localZOrder(), 1);
    // A child's position is relative to its parent, so it is turned into screen coordinates
    // through the bowl before comparing: design y 190 plus the offset 64 gives 254.
    EXPECT_EQ(bowl->convertToWorldSpace(inBowl->position()), (Vec2{420, 254}));
    // Without a parent it stays with the step rather than being lost.
    EXPECT_EQ(step->placeSprite(nullptr, "gfx/Petunjuk3.png", {1, 2})->parent(), step);

    // One frame of a sheet: the frame's size, not the sheet's.
    engine::Sprite* stream = step->placeSprite({"gfx/AnimBBQSaus.png", {0, 0, 50, 150}}, {250, 210});
    EXPECT_EQ(stream->contentSize(), (engine::Size{50, 150}));
    EXPECT_EQ(stream->position(), (Vec2{250, 274}));

    EXPECT_EQ(step->image("Piring.png"), "gfx/SceneTestFirstStep/Piring.png");
}

TEST_F(CookingStep, DrawOrderPutsTheDialogOverTheStepAndTheBarsOnTop) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    // Compares node identity in child order, which also catches an extra child. The three buttons
    // are absent because they are not direct children of the step; the list has the two holders
    // instead.
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    const std::vector<engine::Node*> expected = {step->background,  step->menuHolder,   step->dialogOverlay,
                                                 step->dialogPanel, step->dialogHolder, step->fgTop,
                                                 step->fgBottom};
    EXPECT_EQ(order, expected);
}

// Every cooking step, its confirm dialog open: nothing of the step (its items, hints,
// result panel, the menu button) draws over the dialog's veil, and the bars stay on top.
TEST(CookingStepDialog, TheVeilCoversEveryStepOfEveryDish) {
    int steps = 0;
    for (const scenes::SceneEntry& entry : scenes::sceneTable()) {
        if (!scenes::findStepFamily(entry.name)) continue;
        SCOPED_TRACE(std::string(entry.name));
        GameHarness h;
        ASSERT_TRUE(h.openScene(entry.name));
        h.advance(3.0f);
        h.key(engine::kKeyBack);
        h.advance(1.5f);
        auto* step = dynamic_cast<CookingStepScene*>(h.scene()->childByTag(1));
        ASSERT_NE(step, nullptr);
        ASSERT_TRUE(step->dialogOverlay->isVisible());
        std::vector<engine::Node*> order;
        for (const auto& c : step->children())
            order.push_back(c.get());
        const std::vector<engine::Node*> top = {step->dialogOverlay, step->dialogPanel, step->dialogHolder,
                                                step->fgTop, step->fgBottom};
        ASSERT_GE(order.size(), top.size());
        EXPECT_EQ(std::vector<engine::Node*>(order.end() - static_cast<long>(top.size()), order.end()), top);
        EXPECT_EQ(step->dialogOverlay->localZOrder(), 7);
        EXPECT_EQ(step->fgTop->localZOrder(), 8);
        ++steps;
    }
    EXPECT_EQ(steps, 26);
}

TEST_F(CookingStep, ATouchBegunWhileFrozenNeverReachesTheStep) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    step->frozen = true;
    // Who gets a touch is settled when it begins, so its later move and lift stay away from the
    // step even though frozen is false by then.
    h.down({600, 300});
    step->frozen = false;  // thawing mid-touch does not hand the touch over
    h.move({620, 300});
    h.up({640, 300});
    EXPECT_EQ(step->began + step->moved + step->ended, 0);
    h.drag({600, 300}, {640, 300}, 0.1f);
    EXPECT_EQ(step->began, 1);
    EXPECT_GT(step->moved, 0);
    EXPECT_EQ(step->ended, 1);
}

TEST_F(CookingStep, DialogFirstSlidesFromTheParkingPointsThenFromTheSlideOutTargets) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    h.tap(step->buttonMenu->position());  // through the real button
    EXPECT_TRUE(step->frozen);
    EXPECT_TRUE(step->dialogOverlay->isVisible());
    EXPECT_FALSE(step->buttonMenu->isEnabled());
    EXPECT_GT(step->dialogPanel->positionX(), 556.5f);  // on its way from x 567
    h.advance(1.1f);
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{556, 291}));
    EXPECT_EQ(step->buttonNo->position(), (Vec2{490, 180}));
    EXPECT_EQ(step->buttonYes->position(), (Vec2{625, 180}));

    h.tap(step->buttonNo->position());
    EXPECT_FALSE(step->frozen);
    EXPECT_FALSE(step->dialogOverlay->isVisible());
    h.advance(1.1f);
    // Sliding out lifts the panel and the Yes button by 800, from 291 to 1091 and from 180 to 980.
    // The panel keeps x 556 instead of going back to its parking point at 567, so the next opening
    // starts from here.
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{556, 1091}));
    EXPECT_EQ(step->buttonYes->position(), (Vec2{625, 980}));

    step->ButtonMenuCallback(step->buttonMenu);
    h.step();
    EXPECT_FLOAT_EQ(step->dialogPanel->positionX(), 556.0f);  // straight down from x 556
    EXPECT_LT(step->dialogPanel->positionY(), 1091.0f);
}

TEST_F(CookingStep, OpeningTheDialogStopsEffectsAndAsks) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    h.clearEvents();
    step->ButtonMenuCallback(step->buttonMenu);
    // Flattens each event to its kind, plus a name if it has one, so that one comparison checks
    // the order. The question has to come after the stop of all effects, which would otherwise cut
    // it off.
    std::vector<std::string> evs;
    for (const auto& e : h.events()) {
        std::string line = e["ev"].get<std::string>();
        if (e.contains("name")) line.append(" ").append(e["name"].get<std::string>());
        evs.push_back(line);
    }
    EXPECT_EQ(evs, (std::vector<std::string>{"sfx sfx/touch.ogg", "sfx_stop_all",
                                             "sfx sfx/feedback_are_you_sure.ogg"}));
}

TEST_F(CookingStep, NoClearsFrozenEvenWhenTheStepHadFrozenItself) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    // No does not bring back the state from before the dialog; it clears the flag outright. A step
    // that froze itself for an animation therefore gets touches again once the player answers No.
    step->frozen = true;  // a step animation under way
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->buttonMenu->isEnabled());
}

TEST_F(CookingStep, BackKeyOpensTheDialogAndAgainLeavesItInPlace) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    h.key(engine::kKeyBack);
    h.advance(1.2f);
    h.clearEvents();
    // The dialog is already down and frozen is set, yet the key still plays both sounds. The panel
    // ends where it stood.
    h.key(engine::kKeyBack);
    EXPECT_EQ(h.soundsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/feedback_are_you_sure.ogg"}));
    h.advance(1.2f);
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{556, 291}));
    EXPECT_TRUE(step->frozen);
}

TEST_F(CookingStep, YesFreesTheSeatAndReturnsToTheRestaurantWithTheMainTheme) {
    GameHarness h;
    CustomVar::kursiPelanggan[2] = true;
    CustomVar::kursiPelanggan[1] = true;
    CustomVar::idxSelectedPelanggan = 2;
    CustomVar::callerScene = 7;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    step->ButtonMenuCallback(step->buttonMenu);
    h.clearEvents();
    step->ButtonYesCallback(step->buttonYes);
    // The step can still be read here, as the scene change is merely pending until the harness
    // takes its next step below.
    EXPECT_EQ(step->goNext, 0);
    EXPECT_FALSE(CustomVar::kursiPelanggan[2]);
    EXPECT_TRUE(CustomVar::kursiPelanggan[1]);
    EXPECT_EQ(CustomVar::callerScene, 7);
    const auto music = h.eventsOf("music");
    ASSERT_GE(music.size(), 2u);
    EXPECT_EQ(music[music.size() - 2]["op"], "stop");
    EXPECT_EQ(music.back()["op"], "play");
    EXPECT_EQ(music.back()["name"], "sfx/theme.ogg");
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"StandIn"}));
    EXPECT_TRUE(h.director().hasPendingSceneChange());
    h.step();
    EXPECT_TRUE(h.director().isInTransition());
}

TEST_F(CookingStep, YesWithoutASelectedSeatTouchesNoSeat) {
    GameHarness h;
    // An index of -1 stands for no selection and must not be used on the seats. Seat 0 is set to
    // true so that clearing it by mistake would show.
    CustomVar::idxSelectedPelanggan = -1;
    CustomVar::kursiPelanggan[0] = true;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    step->ButtonYesCallback(step->buttonYes);
    EXPECT_TRUE(CustomVar::kursiPelanggan[0]);
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"SceneTestFirstStep", "StandIn"}));
}

TEST_F(CookingStep, FinishingGoesOnAndALastStepHandsItsRecipeToPlating) {
    {
        GameHarness h;
        FirstStep* step = open<FirstStep>(h);
        h.step();
        // A goNext of 1 means go on, and 0, which the Yes button leaves behind, means back to the
        // restaurant. playClosing acts on the value, so it has to be set first.
        step->goNext = 1;
        step->playClosing();
        EXPECT_TRUE(step->frozen);
        EXPECT_EQ(CustomVar::callerScene, 3);  // first steps write nothing
        EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"SceneTestFirstStep", "StandIn"}));
    }
    {
        GameHarness h;
        // Puts at least one texture in the cache, so that the size of 0 after closing shows it was
        // emptied.
        engine::TextureCache::shared().load("gfx/Ceklis.png");
        LastStep* step = open<LastStep>(h);
        h.step();
        step->goNext = 1;
        step->playClosing();
        EXPECT_EQ(CustomVar::callerScene, 5);
        EXPECT_EQ(engine::TextureCache::shared().size(), 0u);  // this step empties the cache
        EXPECT_EQ(step->numberOfRunningActions(), 0);
        h.step();
        EXPECT_TRUE(h.director().isInTransition());
    }
}

TEST_F(CookingStep, AnyOtherDecisionChangesNoScene) {
    GameHarness h;
    FirstStep* step = open<FirstStep>(h);
    h.step();
    step->goNext = 2;
    step->playClosing();
    EXPECT_EQ(h.scenesOpened(), (std::vector<std::string>{"SceneTestFirstStep"}));
    EXPECT_FALSE(h.director().hasPendingSceneChange());
}

TEST_F(CookingStep, ResultScenesSlideTheDialogWithoutOffsetY) {
    GameHarness h(1136, 768);
    ResultStep* step = open<ResultStep>(h);
    EXPECT_EQ(step->background->position(), (Vec2{568, 384}));
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{567, 1069 + 64}));  // parked like every step
    // The offset of 64 applies to the background and the parking place, but the slide ends at y
    // 291, not at 291 + 64 = 355.
    step->ButtonMenuCallback(step->buttonMenu);
    h.advance(1.2f);
    EXPECT_EQ(step->dialogPanel->position(), (Vec2{556, 291}));
    EXPECT_EQ(step->buttonYes->position(), (Vec2{625, 180}));
}

TEST(FamilyRoad, EachRecipeRunsFromItsFirstStepToPlatingOrItsOwnResult) {
    struct Case {
        int recipe;
        std::vector<std::string_view> steps;
    };
    // Recipe 5 borrows its third screen from recipe 3, so a recipe's steps cannot be found by name
    // prefix. Recipes 0 and 11 have no steps and give an empty list. The digit zero in Mushro0m is
    // part of the names and has to be kept.
    const std::vector<Case> cases = {
        {5, {"SceneMenu5SosisBBQStep1", "SceneMenu5SosisBBQStep2", "SceneMenu3TenderloinSteakBBQSauceStep4"}},
        {2,
         {"SceneMenu2SpicyMushro0mBBQStep1", "SceneMenu2SpicyMushro0mBBQStep2",
          "SceneMenu2SpicyMushro0mBBQStep3"}},
        {3,
         {"SceneMenu3TenderloinSteakBBQSauceStep1", "SceneMenu3TenderloinSteakBBQSauceStep2",
          "SceneMenu3TenderloinSteakBBQSauceStep3", "SceneMenu3TenderloinSteakBBQSauceStep4"}},
        {0, {}},
        {11, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scenes::stepsOf(c.recipe), c.steps) << "recipe " << c.recipe;
}

TEST(FamilyRoad, AHiddenScreenIsNotBuiltAndItsDishCannotBeCookedUntilTheOverrideGoes) {
    const std::string later = "SceneMenu5SosisBBQStep2";
    {
        // The registry keeps its own copy of the name.
        const std::string name = later;
        scenes::hideScene(name);
    }
    EXPECT_FALSE(scenes::isBuilt(later));
    EXPECT_EQ(scenes::createScene(later), nullptr);
    EXPECT_TRUE(scenes::isBuilt("SceneMenu5SosisBBQStep1"));
    EXPECT_FALSE(scenes::dishIsBuilt(5)) << "its second step is missing";
    EXPECT_TRUE(scenes::dishIsBuilt(9));
    // A null override also lifts a hide. Without this line the screen would stay missing for tests
    // that run later in the process.
    scenes::overrideScene(later, nullptr);
    EXPECT_TRUE(scenes::isBuilt(later));
    EXPECT_TRUE(scenes::dishIsBuilt(5));
}

TEST(FamilyRoad, ADishIsBuiltOnlyWhenEveryScreenOfItsRoadExists) {
    EXPECT_TRUE(scenes::dishIsBuilt(5));
    // Recipe 0 has no steps, and all_of on an empty range is true, so dishIsBuilt has to treat an
    // empty road as not built. The comparison in the loop below therefore starts at recipe 1.
    EXPECT_FALSE(scenes::dishIsBuilt(0));
    // A first step alone is not enough: every later screen must exist too.
    for (int recipe = 1; recipe <= 10; ++recipe) {
        const auto steps = scenes::stepsOf(recipe);
        const bool all = std::all_of(steps.begin(), steps.end(), scenes::isBuilt);
        EXPECT_EQ(scenes::dishIsBuilt(recipe), all) << "recipe " << recipe;
    }
}
