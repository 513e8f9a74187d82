#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;
using testsupport::Placed;

namespace {

// The grill every grilling step stands on (its body, the glowing coals and the grate), and
// where the step shows its turn hint (ring and pointer) and the hand that points to the plate.
struct GrillRow {
    const char* scene;
    std::string body;
    Vec2 bodyAt, coalsAt, grateAt;
    bool fixed;  // the grill and its turn hint stay at the bottom on a taller screen
    bool hints = true;
};

const std::string kBody = "gfx/PangganganBawah.png";
constexpr Vec2 kBodyAt{474, 326}, kCoalsAt{327, 204}, kGrateAt{327, 204};

const GrillRow kGrills[] = {
    {"SceneMenu1MixVegetableBBQStep2", kBody, {473, 317}, {325, 219}, {327, 203}, false},
    {"SceneMenu2SpicyMushro0mBBQStep3",
     "gfx/SceneMenu2SpicyMushro0mBBQStep3/PangganganBawah.png",
     {568, 320},
     {568, 210},
     {568, 200},
     false,
     false},
    {"SceneMenu3TenderloinSteakBBQSauceStep3", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu4SalmonBBQwithLemonSauceStep3", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu5SosisBBQStep2", kBody, kBodyAt, kCoalsAt, kGrateAt, true},
    {"SceneMenu6ShripBBQwithBlackPaperStep3", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu7ChickenBBQStep2", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu8GardenBBQStep2", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu9SpicyCornBBQStep2", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
    {"SceneMenu10SpecialRibsBBQStep3", kBody, kBodyAt, kCoalsAt, kGrateAt, false},
};

const engine::Sprite* coalsOf(const engine::Node& step) {
    const engine::Sprite* found = nullptr;
    testsupport::forEachSprite(step, [&](const engine::Sprite& s) {
        if (testsupport::imagePath(s) == "gfx/PangganganBaraApi.png") found = &s;
    });
    return found;
}

}  // namespace

TEST(GrillSteps, EachStandsItsGrillInPlace) {
    for (int height : {640, 768})
        for (const GrillRow& row : kGrills) {
            SCOPED_TRACE(std::string(row.scene) + " at 1136x" + std::to_string(height));
            GameHarness h(1136, height);
            ASSERT_TRUE(h.openScene(row.scene));
            const engine::Node* step = h.scene()->childByTag(1);
            ASSERT_NE(step, nullptr);
            const float oy = row.fixed ? 0.0f : (static_cast<float>(height) - 640) / 2;
            const float lift = (static_cast<float>(height) - 640) / 2;
            testsupport::expectPlaced(*step,
                                      {{row.body, row.bodyAt},
                                       {"gfx/PangganganBaraApi.png", row.coalsAt},
                                       {"gfx/PangganganAtas.png", row.grateAt}},
                                      oy);
            if (!row.hints) continue;
            using testsupport::Placed;
            testsupport::expectPlaced(*step,
                                      {{"gfx/Petunjuk2A.png", {340, 98}, 1, true, Placed::kAnyZ},
                                       {"gfx/Petunjuk2B.png", {340, 98}, 1, false, Placed::kAnyZ}},
                                      oy);
            // The hand to the plate moves up with the frame even where the grill stays.
            testsupport::expectPlaced(*step, {{"gfx/Petunjuk3.png", {652, 246}, 1, false, Placed::kAnyZ}},
                                      lift);
        }
}

TEST(GrillSteps, TheCoalsGlowInSevenTenthsAndFadeInASecondForever) {
    // From the opening: full for the 0.7 s fade-in, down to nothing over 1 s, back up in 0.7 s.
    struct Sample {
        float at;
        int opacity;
    };
    const Sample samples[] = {{0.6f, 255}, {1.2f, 128}, {1.7f, 0}, {2.05f, 128}, {2.4f, 255}, {2.9f, 128}};
    for (const GrillRow& row : kGrills) {
        SCOPED_TRACE(row.scene);
        GameHarness h;
        ASSERT_TRUE(h.openScene(row.scene));
        const engine::Sprite* coals = coalsOf(*h.scene()->childByTag(1));
        ASSERT_NE(coals, nullptr);
        const double t0 = h.time();
        for (const Sample& s : samples) {
            h.advance(static_cast<float>(s.at - (h.time() - t0)));
            EXPECT_NEAR(coals->opacity(), s.opacity, 8) << "at " << s.at << " s";
        }
    }
}
