#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "runner/autoplay/Solver.h"
#include "scenes/frame/CookingStepScene.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;

namespace {

// What an item of a step does once dropped on its target: carried to P + over
// in 0.5 s (P the place of `reference`, the target unless said; or to a fixed place), tipped
// by `tilt` degrees in `tiltSeconds`, and busy for `busy` seconds until it has gone back and
// left by `exit`. `grip` names the picture a finger takes the item by when it is not the item.
struct PourRow {
    const char* scene;
    const char* item;
    const char* target;
    Vec2 over;
    float tilt, tiltSeconds;
    float busy;
    Vec2 exit;
    const char* reference = nullptr;
    bool fixed = false;  // `over` is a place of its own (offsetY added), not an offset from P
    const char* grip = nullptr;
    bool later = false;  // an item of a later phase: the bot plays the step until it waits on screen
};

constexpr Vec2 kAway{850, 0}, kHop{500, 0}, kStays{0, 0};
constexpr const char* kPan = "Teflon.png";

// A shaker's shake: to P + (50, 200), tipped -135 degrees in 0.2 s.
constexpr PourRow shaker(const char* scene, const char* item, float busy, Vec2 exit,
                         const char* target = kPan, const char* reference = nullptr) {
    return {scene, item, target, {50, 200}, -135, 0.2f, busy, exit, reference};
}

constexpr PourRow later(PourRow row) {
    row.later = true;
    return row;
}

constexpr const char* kMushroom = "SceneMenu2SpicyMushro0mBBQStep1";
constexpr const char* kSteak = "SceneMenu3TenderloinSteakBBQSauceStep1";
constexpr const char* kSteakSauce = "SceneMenu3TenderloinSteakBBQSauceStep2";
constexpr const char* kSalmon = "SceneMenu4SalmonBBQwithLemonSauceStep1";
constexpr const char* kSalmonSauce = "SceneMenu4SalmonBBQwithLemonSauceStep2";
constexpr const char* kShrimp = "SceneMenu6ShripBBQwithBlackPaperStep1";
constexpr const char* kChicken = "SceneMenu7ChickenBBQStep1";
constexpr const char* kRibs = "SceneMenu10SpecialRibsBBQStep1";
constexpr const char* kRibsMarinade = "SceneMenu10SpecialRibsBBQStep2";

// clang-format off
const PourRow kPours[] = {
    {kMushroom, "BBQSaus.png", kPan, {80, 250}, -135, 0.5f, 4.0f, kAway},
    {kMushroom, "ButterWadahBelakang.png", kPan, {80, 250}, -45, 0.5f, 4.0f, kAway},
    shaker(kMushroom, "Merica.png", 2.6f, kHop),
    shaker(kMushroom, "Garam.png", 3.1f, kAway),
    {kMushroom, "Lemon2.png", kPan, {323, 335}, 0, 0.0f, 2.8f, kAway, nullptr, true},
    shaker(kSteak, "Garam.png", 2.1f, kStays, "Daging.png"),
    shaker(kSteak, "Merica.png", 2.1f, kStays, "Daging.png"),
    {kSteakSauce, "ButterWadahBelakang.png", kPan, {80, 240}, -45, 0.5f, 4.0f, kAway},
    {kSteakSauce, "kalduSapiWadahBelakang.png", kPan, {50, 240}, -45, 0.5f, 4.0f, kAway},
    {kSteakSauce, "SausTomatWadahBelakang.png", kPan, {50, 240}, -45, 0.5f, 4.0f, kAway},
    {kSteakSauce, "BawangMangkokBelakang.png", kPan, {50, 200}, -135, 0.5f, 4.5f, kHop},
    {kSalmon, "Kecap.png", "WadahBelakang.png", {0, 50}, -135, 0.5f, 5.0f, kAway},
    {kSalmon, "WineWadahBelakang.png", "WadahBelakang.png", {5, 200}, -75, 0.5f, 4.0f, kAway},
    {kSalmonSauce, "BBQSaus.png", "AdonanBumbuWadahBelakang.png", {85, 250}, -135, 0.5f, 4.2f, kAway},
    {kSalmonSauce, "LemonWadahBelakang.png", "AdonanBumbuWadahBelakang.png", {5, 240}, -75, 0.5f, 4.2f, kAway,
     nullptr, false, "LemonWadahDepan.png"},
    {kShrimp, "ButterWadahBelakang.png", kPan, {80, 240}, -45, 0.5f, 4.0f, kAway},
    {kShrimp, "SausTomatWadahBelakang.png", kPan, {50, 240}, -45, 0.5f, 4.0f, kAway},
    {kShrimp, "BBQSaus.png", kPan, {80, 250}, -135, 0.5f, 4.0f, kAway},
    {kShrimp, "MaduSendok.png", kPan, {50, 250}, 0, 0.0f, 3.0f, kAway},
    shaker(kChicken, "Merica.png", 2.6f, kHop, "PanciBelakang.png", "Ayam.png"),
    {kRibs, "BombaWadahBelakang.png", kPan, {50, 200}, -135, 0.5f, 4.5f, kHop},
    {kRibsMarinade, "BumbuSendok.png", "WadahBelakang.png", {100, 100}, -5, 0.5f, 2.25f, kStays, "BumbuIga.png"},
    // Later phases.
    later({kMushroom, "JamurWadahBelakang.png", kPan, {50, 200}, -135, 0.5f, 4.5f, kHop}),
    later({kSteakSauce, "BBQSaus.png", kPan, {80, 250}, -135, 0.5f, 4.0f, kAway}),
    later(shaker(kSteakSauce, "Merica.png", 3.1f, kAway)),
    later({kSteakSauce, "TepungSendok.png", kPan, {0, 200}, -5, 0.2f, 2.9f, kAway}),
    later(shaker(kShrimp, "Merica.png", 3.1f, kAway)),
    later(shaker(kShrimp, "Garam.png", 3.1f, kAway)),
    later(shaker(kShrimp, "OreganoWadah.png", 3.1f, kAway)),
    later({kRibs, "Kecap.png", kPan, {80, 250}, -135, 0.5f, 4.0f, kAway}),
    later(shaker(kRibs, "Merica.png", 3.1f, kAway)),
    later({kRibs, "MaduSendok.png", kPan, {50, 250}, 0, 0.0f, 3.0f, kAway}),
    later({kRibs, "AirWadahBelakang.png", kPan, {25, 240}, -75, 0.5f, 4.2f, kAway, nullptr, false,
           "AirWadahDepan.png"}),
    later(shaker(kChicken, "OreganoWadah.png", 2.6f, kHop, "PanciBelakang.png", "Ayam.png")),
};
// clang-format on

// The one picture of `image` directly on the step.
engine::Node* find(engine::Node& step, const std::string& image) {
    engine::Node* found = nullptr;
    for (const auto& c : step.children())
        if (testsupport::imageOf(*c) == image) found = c.get();
    return found;
}

// Lets the bot play the step until `item` waits on screen and the step takes touches, then
// lifts the bot's finger off the table.
void reach(GameHarness& h, const CookingStepScene& step, const engine::Node& item) {
    runner::AutoPlayer bot(h.director());
    ASSERT_TRUE(h.runUntil(
        [&] {
            if (item.positionX() < 1136 && !item.hasRunningAction() && !step.frozen) return true;
            bot.beforeFrame();
            return false;
        },
        60.0f));
    h.up({1100, 600});
}

// The liquid inside a jug or glass as it pours: a level image after another at set times
// from the drop, each placed from where the liquid rests (and turned, in a tilted glass),
// hidden at the end.
struct Level {
    float at;  // seconds after the drop, mid-way between two changes
    int level;
    engine::Vec2 offset;
    float rotation = 0;
};

struct LevelRow {
    const char* scene;
    const char* container;
    const char* grip;
    const char* target;
    const char* liquid;  // the level images, with %d for the level
    std::vector<Level> levels;
    float hiddenAt;
    bool later = false;
};

const LevelRow kLevels[] = {
    {kSalmon,
     "WineWadahBelakang.png",
     nullptr,
     "WadahBelakang.png",
     "Wine%d.png",
     {{0.3f, 1, {0, 0}}, {0.8f, 2, {-7, -5}, 75}, {1.25f, 3, {-15, -10}, 80}, {1.75f, 4, {-25, -5}, 80}},
     2.2f},
    {kSalmonSauce,
     "LemonWadahBelakang.png",
     "LemonWadahDepan.png",
     "AdonanBumbuWadahBelakang.png",
     "Lemon%d.png",
     {{0.3f, 1, {0, 0}},
      {0.65f, 2, {0, 5}},
      {0.85f, 3, {0, 10}},
      {1.25f, 4, {0, 10}},
      {1.7f, 5, {-20, 10}},
      {2.05f, 6, {-40, 10}}},
     2.35f},
    {kRibs,
     "AirWadahBelakang.png",
     "AirWadahDepan.png",
     kPan,
     "Air%d.png",
     {{0.3f, 1, {0, 0}},
      {0.65f, 2, {0, 10}},
      {0.85f, 3, {0, 10}},
      {1.25f, 4, {0, 15}},
      {1.7f, 5, {-17.5f, 15}},
      {2.05f, 6, {-35, 15}}},
     2.35f,
     true},
};

// The picture `image` carried by `holder`, and where a finger on it is.
const engine::Node* part(const engine::Node& holder, const std::string& image) {
    const engine::Node* found = nullptr;
    testsupport::forEachPicture(holder, [&](const engine::Node& n, const std::string& i) {
        if (!found && i == image) found = &n;
    });
    return found;
}

}  // namespace

TEST(PourSteps, EachLiquidDrainsLevelByLevelOnTimeAndInPlace) {
    for (const LevelRow& row : kLevels) {
        SCOPED_TRACE(row.scene);
        GameHarness h;
        ASSERT_TRUE(h.openScene(row.scene));
        auto& step = static_cast<CookingStepScene&>(*h.scene()->childByTag(1));
        h.advance(1.6f);
        const std::string folder = std::string("gfx/") + row.scene + "/";
        engine::Node* container = find(step, folder + row.container);
        engine::Node* target = find(step, folder + row.target);
        ASSERT_NE(container, nullptr);
        ASSERT_NE(target, nullptr);
        if (row.later) reach(h, step, *container);
        char first[64];
        std::snprintf(first, sizeof first, row.liquid, 1);
        const engine::Node* liquid = part(*container, folder + first);
        ASSERT_NE(liquid, nullptr);
        const engine::Vec2 home = liquid->position(), from = container->position();
        engine::Vec2 grip = from;
        if (row.grip) {
            const engine::Node* g = part(*container, folder + row.grip);
            ASSERT_NE(g, nullptr);
            grip = g->parent()->convertToWorldSpace(g->position());
        }
        h.drag(grip, target->position() + (grip - from), 0.2f);
        const double dropped = h.time();
        for (const Level& l : row.levels) {
            h.advance(static_cast<float>(l.at - (h.time() - dropped)));
            char name[64];
            std::snprintf(name, sizeof name, row.liquid, l.level);
            SCOPED_TRACE(name);
            EXPECT_EQ(testsupport::imageOf(*liquid), folder + name);
            EXPECT_NEAR(liquid->positionX(), home.x + l.offset.x, 0.01f);
            EXPECT_NEAR(liquid->positionY(), home.y + l.offset.y, 0.01f);
            EXPECT_NEAR(liquid->rotation(), l.rotation, 0.01f);
            EXPECT_TRUE(liquid->isVisible());
        }
        h.advance(static_cast<float>(row.hiddenAt - (h.time() - dropped)));
        EXPECT_FALSE(liquid->isVisible()) << "empty";
    }
}

TEST(PourSteps, EachFirstItemIsCarriedOverItsTargetTippedAndSentOffOnTime) {
    for (int height : {640, 768})
        for (const PourRow& row : kPours) {
            SCOPED_TRACE(std::string(row.scene) + " " + row.item + " at 1136x" + std::to_string(height));
            const float oy = (static_cast<float>(height) - 640) / 2;
            GameHarness h(1136, height);
            ASSERT_TRUE(h.openScene(row.scene));
            auto& step = static_cast<CookingStepScene&>(*h.scene()->childByTag(1));
            h.advance(1.6f);
            const std::string folder = std::string("gfx/") + row.scene + "/";
            engine::Node* item = find(step, folder + row.item);
            ASSERT_NE(item, nullptr);
            if (row.later) reach(h, step, *item);
            engine::Node* target = find(step, folder + row.target);
            engine::Node* reference = row.reference ? find(step, folder + row.reference) : target;
            ASSERT_NE(target, nullptr);
            ASSERT_NE(reference, nullptr);
            const Vec2 home = item->position(), p = reference->position();
            Vec2 grip = home;
            if (row.grip) {
                const engine::Node* part = nullptr;
                testsupport::forEachPicture(*item, [&](const engine::Node& n, const std::string& image) {
                    if (image == folder + row.grip) part = &n;
                });
                ASSERT_NE(part, nullptr);
                grip = part->parent()->convertToWorldSpace(part->position());
            }
            h.drag(grip, target->position() + (grip - home), 0.2f);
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
