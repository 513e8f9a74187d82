#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;

namespace {

// What a first-phase ingredient of a pan step does once dropped on the pan at P: carried
// to P + over in 0.5 s (or to a fixed place), tipped by `tilt` degrees in `tiltSeconds`,
// and busy for `busy` seconds until it has gone back and left by `exit`.
struct PourRow {
    const char* scene;
    const char* item;
    Vec2 over;
    bool fixed;  // `over` is a place of its own (offsetY added), not an offset from the pan
    float tilt, tiltSeconds;
    float busy;
    Vec2 exit;
};

constexpr Vec2 kAway{850, 0}, kHop{500, 0};

const PourRow kPours[] = {
    {"SceneMenu2SpicyMushro0mBBQStep1", "BBQSaus.png", {80, 250}, false, -135, 0.5f, 4.0f, kAway},
    {"SceneMenu2SpicyMushro0mBBQStep1", "ButterWadahBelakang.png", {80, 250}, false, -45, 0.5f, 4.0f, kAway},
    {"SceneMenu2SpicyMushro0mBBQStep1", "Merica.png", {50, 200}, false, -135, 0.2f, 2.6f, kHop},
    {"SceneMenu2SpicyMushro0mBBQStep1", "Garam.png", {50, 200}, false, -135, 0.2f, 3.1f, kAway},
    {"SceneMenu2SpicyMushro0mBBQStep1", "Lemon2.png", {323, 335}, true, 0, 0.0f, 2.8f, kAway},
    {"SceneMenu3TenderloinSteakBBQSauceStep2",
     "ButterWadahBelakang.png",
     {80, 240},
     false,
     -45,
     0.5f,
     4.0f,
     kAway},
    {"SceneMenu3TenderloinSteakBBQSauceStep2",
     "kalduSapiWadahBelakang.png",
     {50, 240},
     false,
     -45,
     0.5f,
     4.0f,
     kAway},
    {"SceneMenu3TenderloinSteakBBQSauceStep2",
     "SausTomatWadahBelakang.png",
     {50, 240},
     false,
     -45,
     0.5f,
     4.0f,
     kAway},
    {"SceneMenu3TenderloinSteakBBQSauceStep2",
     "BawangMangkokBelakang.png",
     {50, 200},
     false,
     -135,
     0.5f,
     4.5f,
     kHop},
    {"SceneMenu6ShripBBQwithBlackPaperStep1",
     "ButterWadahBelakang.png",
     {80, 240},
     false,
     -45,
     0.5f,
     4.0f,
     kAway},
    {"SceneMenu6ShripBBQwithBlackPaperStep1",
     "SausTomatWadahBelakang.png",
     {50, 240},
     false,
     -45,
     0.5f,
     4.0f,
     kAway},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", "BBQSaus.png", {80, 250}, false, -135, 0.5f, 4.0f, kAway},
    {"SceneMenu6ShripBBQwithBlackPaperStep1", "MaduSendok.png", {50, 250}, false, 0, 0.0f, 3.0f, kAway},
    {"SceneMenu10SpecialRibsBBQStep1", "BombaWadahBelakang.png", {50, 200}, false, -135, 0.5f, 4.5f, kHop},
};

// The one picture of `image` directly on the step.
engine::Node* find(engine::Node& step, const std::string& image) {
    engine::Node* found = nullptr;
    for (const auto& c : step.children())
        if (testsupport::imageOf(*c) == image) found = c.get();
    return found;
}

}  // namespace

TEST(PanSteps, EachFirstIngredientIsCarriedOverThePanTippedAndSentOffOnTime) {
    for (int height : {640, 768})
        for (const PourRow& row : kPours) {
            SCOPED_TRACE(std::string(row.scene) + " " + row.item + " at 1136x" + std::to_string(height));
            const float oy = (static_cast<float>(height) - 640) / 2;
            GameHarness h(1136, height);
            ASSERT_TRUE(h.openScene(row.scene));
            engine::Node& step = *h.scene()->childByTag(1);
            h.advance(1.1f);
            const std::string folder = std::string("gfx/") + row.scene + "/";
            engine::Node* item = find(step, folder + row.item);
            engine::Node* pan = find(step, folder + "Teflon.png");
            ASSERT_NE(item, nullptr);
            ASSERT_NE(pan, nullptr);
            const Vec2 home = item->position(), p = pan->position();
            h.drag(home, p, 0.2f);
            const Vec2 over = row.fixed ? Vec2{row.over.x, row.over.y + oy} : p + row.over;
            h.advance(0.5f);
            EXPECT_NEAR(item->positionX(), over.x, 0.01f);
            EXPECT_NEAR(item->positionY(), over.y, 0.01f);
            h.advance(row.tiltSeconds);
            EXPECT_NEAR(item->rotation(), row.tilt, 0.01f);
            h.advance(row.busy - 0.5f - row.tiltSeconds - 0.1f);
            EXPECT_TRUE(item->hasRunningAction()) << "busy for less than " << row.busy << " s";
            h.advance(0.15f);
            EXPECT_FALSE(item->hasRunningAction()) << "busy for more than " << row.busy << " s";
            EXPECT_NEAR(item->positionX(), home.x + row.exit.x, 0.01f);
            EXPECT_NEAR(item->positionY(), home.y + row.exit.y, 0.01f);
        }
}
