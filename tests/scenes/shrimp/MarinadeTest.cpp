#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/kitchen/FrameLoop.h"
#include "scenes/recipes/6/SceneMenu6ShripBBQwithBlackPaperStep2.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Vec2;
using testsupport::GameHarness;
using Step = SceneMenu6ShripBBQwithBlackPaperStep2;

namespace {

class ShrimpMarinade : public ::testing::TestWithParam<int> {
protected:
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu6ShripBBQwithBlackPaperStep3">();
    GameHarness h{1136, GetParam()};
    Step* step = sausagetest::open<Step>(h);

    float oy() const { return static_cast<float>(step->offsetY); }
    void drop(engine::Node* item) { h.drag(item->position(), step->shrimpBowl->position(), 0.2f); }
    // Drops every slice, last one first, and waits for phase 2 and the bowl's rise. It returns
    // void because of ASSERT_TRUE, so a failure here does not stop the calling test.
    void lemonsIn() {
        h.advance(2.1f);
        for (int i = Step::kLemons - 1; i >= 0; --i)
            drop(step->lemons[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(h.runUntil([&] { return step->phase == 2; }, 3.0f));
        h.advance(1.1f);
    }
};

}  // namespace

TEST_P(ShrimpMarinade, SlicesLandInDropOrderBelowTheirSpotsAndRiseToThemWithTheBowl) {
    h.advance(2.1f);
    EXPECT_EQ(step->shrimpBowl->position(), Vec2(333, 140 + oy()));
    // A miss goes back, behind its bowl's front again.
    const Vec2 home = step->lemons[2]->position();
    h.drag(home, {650, 560 + oy()}, 0.2f);
    EXPECT_EQ(step->lemons[2]->position(), home);
    EXPECT_EQ(step->lemonsInBowl, 0);
    // A reference, so the lookup below sees the order of the children after the drag.
    const auto& kids = step->children();
    // Index of a node among the children. Of two nodes with equal z order, the one with the higher
    // index is drawn in front.
    const auto at = [&kids](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    EXPECT_GT(at(step->lemonFront), at(step->lemons[2]));

    const Vec2 spots[] = {{425, 150}, {200, 200}, {325, 250}, {460, 300}, {250, 350}};
    for (int i = Step::kLemons - 1; i >= 0; --i)
        drop(step->lemons[static_cast<std::size_t>(i)]);
    h.advance(1.1f);
    for (int n = 0; n < Step::kLemons; ++n) {
        // The n-th drop was slice 4 - n.
        const engine::Sprite* s = step->lemons[static_cast<std::size_t>(Step::kLemons - 1 - n)];
        // The first drop, slice 4, lies at (425, 50) in the 640 window: its spot at 150, less the
        // 100 by which the bowl is still lowered.
        EXPECT_EQ(s->position(), spots[n] + Vec2(0, oy() - 100)) << "drop " << n;
        EXPECT_EQ(s->tag(), Step::kInBowl);
    }
    EXPECT_EQ(step->phase, 2);

    h.advance(1.1f);
    drop(step->seasoningBowl);
    ASSERT_TRUE(h.runUntil([&] { return step->phase == 3; }, 8.0f));
    h.advance(0.6f);
    // Bowl and slices have risen by the same 100, so the slice now lies on its listed spot.
    EXPECT_EQ(step->lemons[4]->position(), spots[0] + Vec2(0, oy()));
    EXPECT_EQ(step->shrimpBowl->position(), Vec2(333, 240 + oy()));
}

TEST_P(ShrimpMarinade, AFingerThatTookNothingMovesAndReordersNothing) {
    h.advance(2.1f);
    std::vector<Vec2> before;
    std::vector<int> z;
    for (auto* s : step->lemons) {
        before.push_back(s->position());
        z.push_back(s->localZOrder());
    }
    // A copy, taken without a reference, so the comparison at the end is with the order before the
    // touch.
    const auto order = step->children();
    h.down({640, 560 + oy()});
    h.move({700, 300 + oy()});
    // Lifts right over the bowl, where a slice in hand would have been counted as dropped in.
    h.up({333, 140 + oy()});
    for (std::size_t i = 0; i < step->lemons.size(); ++i) {
        EXPECT_EQ(step->lemons[i]->position(), before[i]);
        EXPECT_EQ(step->lemons[i]->localZOrder(), z[i]);
    }
    EXPECT_EQ(step->children(), order);
    EXPECT_EQ(step->lemonsInBowl, 0);
}

TEST_P(ShrimpMarinade, ThePourRunsItsOwnStreamAndALidBesideTheBowlStaysUntilItIsPutOn) {
    lemonsIn();
    EXPECT_NE(step->seasoningPour->actionByTag(scenes::FrameLoop::kActionTag), nullptr)
        << "started with phase 2";
    // The seasoning bowl has slid in from 850 to the right; its stream waits hidden.
    const std::string d = "gfx/SceneMenu6ShripBBQwithBlackPaperStep2/";
    testsupport::expectPlaced(
        *step,
        {{d + "BumbuWadahBayangan.png", {742, 84}},
         {d + "BumbuWadahBelakang.png", {742, 187}},
         {d + "BumbuMangkuk.png", {743, 153}},
         {d + "BumbuWadahDepan.png", {742, 105}},
         {.image = "gfx/AnimBumbu.png", .at = {325, 215}, .visible = false, .size = {72, 180}}},
        oy());
    drop(step->seasoningBowl);
    h.advance(1.1f);
    EXPECT_TRUE(step->seasoningPour->isVisible());
    EXPECT_NE(step->pourSoundId, -1);
    // The seasoning on the shrimps shows after a second and fades in over two.
    const engine::Node* coat = nullptr;
    testsupport::forEachPicture(*step, [&](const engine::Node& n, const std::string& image) {
        if (image == d + "BumbuWadahUdang.png") coat = &n;
    });
    ASSERT_NE(coat, nullptr);
    EXPECT_TRUE(coat->isVisible());
    h.advance(0.9f);
    EXPECT_NEAR(coat->opacity(), 255 / 2, 8);
    h.advance(1.05f);
    EXPECT_EQ(coat->opacity(), 255);
    ASSERT_TRUE(h.runUntil([&] { return step->phase == 3; }, 8.0f));
    EXPECT_EQ(step->seasoningPour->actionByTag(scenes::FrameLoop::kActionTag), nullptr);
    EXPECT_FALSE(step->seasoningPour->isVisible());
    h.advance(1.1f);

    const Vec2 aside{640, 560 + oy()};
    h.drag(step->lid->position(), aside, 0.2f);
    EXPECT_EQ(step->lid->position(), aside);
    EXPECT_EQ(step->goNext, 0);
    drop(step->lid);
    EXPECT_EQ(step->goNext, 1);
    const double on = h.time();
    ASSERT_TRUE(h.runUntil([&] { return step->loopSoundId != -1; }, 3.0f));
    EXPECT_NEAR(h.time() - on, 1.5, 0.05);
    EXPECT_EQ(step->lid->position(), Vec2(333, 344 + oy()));
    ASSERT_TRUE(h.runUntil([&] { return step->loopSoundId == -1; }, 6.0f));
    EXPECT_NEAR(h.time() - on, 6.5, 0.05);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bel_oven.ogg");
    h.advance(1.05f);
    EXPECT_EQ(h.scenesOpened().back(), "StandIn:SceneMenu6ShripBBQwithBlackPaperStep3");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShrimpMarinade, ::testing::Values(640, 768));
