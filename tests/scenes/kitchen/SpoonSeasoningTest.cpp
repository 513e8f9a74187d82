#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Actions.h"
#include "scenes/kitchen/SpoonSeasoning.h"
#include "tests/scenes/kitchen/KitchenProbe.h"

using engine::Vec2;
using kitchentest::box;
using scenes::SpoonSeasoning;
using testsupport::GameHarness;

namespace {

// Two racks side by side and a spoon.
class SpoonProbe : public CookingStepScene {
public:
    SpoonProbe() : CookingStepScene(kitchentest::kProbeRow) {}
    engine::Node* racks[2]{};
    engine::Node* spoon = nullptr;

protected:
    void buildStep() override {
        racks[0] = addChild(box({250, 280}, {200, 100}));
        racks[1] = addChild(box({500, 150}, {200, 100}));
        spoon = addChild(box({1070, 330}, {120, 40}));
    }
};

}  // namespace

TEST(SpoonSeasoningMove, TheSpoonTipsOverThePieceHoldsAndComesBackThenRunsWhatFollows) {
    GameHarness h;
    auto* step = kitchentest::openProbe<SpoonProbe>(h);
    std::vector<double> sounds, after;
    const double t0 = h.time();
    // 0.5 s out, 0.5 s tipping, 0.2 s hold, 0.5 s righting and 0.5 s back make 2.2 s. The sound
    // comes when the tipping ends, at 1.0 s.
    step->spoon->runAction(SpoonSeasoning::trip({348, 330}, {1070, 330}, 0.2f,
                                                [&] { sounds.push_back(h.time() - t0); },
                                                {engine::call([&] { after.push_back(h.time() - t0); })}));
    h.advance(0.5f);
    EXPECT_NEAR(step->spoon->positionX(), 348, 0.01f);
    h.advance(0.5f);
    EXPECT_NEAR(step->spoon->rotation(), -5, 0.01f);
    // Advances by what is left up to 0.05 s past the end, measured on the clock, so frame rounding
    // in the earlier advances does not matter.
    h.advance(SpoonSeasoning::tripSeconds(0.2f) + 0.05f - static_cast<float>(h.time() - t0));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0], 1.0, 0.02);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0], 2.2, 0.02);
    EXPECT_NEAR(step->spoon->rotation(), 0, 0.01f);
    EXPECT_NEAR(step->spoon->positionX(), 1070, 0.01f);
}

TEST(SpoonSeasoningMove, AQuickSpoonTipsAndRightsItselfInItsOwnTime) {
    GameHarness h;
    auto* step = kitchentest::openProbe<SpoonProbe>(h);
    std::vector<double> sounds, after;
    const double t0 = h.time();
    step->spoon->runAction(SpoonSeasoning::trip(
        {348, 330}, {1070, 330}, 0.5f, [&] { sounds.push_back(h.time() - t0); },
        {engine::call([&] { after.push_back(h.time() - t0); })}, 0.2f));
    // The last argument sets both the tipping and the righting time: 0.5 + 0.2 + 0.5 + 0.2 + 0.5 =
    // 1.9 s, with the sound after the first two, at 0.7 s.
    EXPECT_FLOAT_EQ(SpoonSeasoning::tripSeconds(0.5f, 0.2f), 1.9f);
    h.advance(2.0f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(sounds[0], 0.7, 0.02);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0], 1.9, 0.02);
    EXPECT_NEAR(step->spoon->rotation(), 0, 0.01f);
}

TEST(SpoonSeasoningMove, TheFirstCoveredPieceNotYetSeasonedIsTheTarget) {
    GameHarness h;
    auto* step = kitchentest::openProbe<SpoonProbe>(h);
    const std::vector<engine::Node*> racks{step->racks[0], step->racks[1]};
    struct Case {
        const char* what;
        Vec2 spoonAt;
        int tag0, tag1;
        std::optional<std::size_t> want;
    };
    constexpr auto none = std::nullopt;
    const Case cases[] = {
        {"over nothing", {800, 500}, -1, -1, none},
        {"over rack 1", {500, 150}, -1, -1, 1},
        {"over both: the first", {375, 215}, -1, -1, 0},
        {"over both, the first done", {375, 215}, SpoonSeasoning::kSeasoned, -1, 1},
        {"over a done rack alone", {250, 280}, SpoonSeasoning::kSeasoned, -1, none},
        {"a turned rack takes seasoning again", {250, 280}, 100, -1, 0},
    };
    for (const Case& c : cases) {
        step->spoon->setPosition(c.spoonAt);
        step->racks[0]->setTag(c.tag0);
        step->racks[1]->setTag(c.tag1);
        EXPECT_EQ(SpoonSeasoning::target(racks, *step->spoon), c.want) << c.what;
    }
    step->racks[0]->setTag(SpoonSeasoning::kSeasoned);
    step->racks[1]->setTag(100);
    EXPECT_FALSE(SpoonSeasoning::allSeasoned(racks));
    step->racks[1]->setTag(SpoonSeasoning::kSeasoned);
    EXPECT_TRUE(SpoonSeasoning::allSeasoned(racks));
}
