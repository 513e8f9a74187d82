#include <gtest/gtest.h>

#include "core/CustomVar.h"
#include "engine/input/MenuItem.h"
#include "scenes/recipes/9/SceneMenu9SpicyCornBBQStep1.h"
#include "tests/scenes/corn/CornTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"

using engine::Vec2;
using Step = SceneMenu9SpicyCornBBQStep1;
using testsupport::GameHarness;

namespace {

using corntest::ScreenCase;

// One of these sounds is played for each leaf torn, so counting it counts the tears.
constexpr const char* kTear = "sfx/jatuh.ogg";
constexpr int kLeavesPerCob = 8;

class CornPeeling : public ::testing::TestWithParam<ScreenCase> {
protected:
    // No time is run here, which leaves the opening cues to be timed from zero by the test that
    // checks them.
    CornPeeling() : h(1136, GetParam().windowHeight) {}

    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu9SpicyCornBBQStep2">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);
    float oy = GetParam().offsetY;

    Vec2 at(float x, float y) const { return {x, y + oy}; }
    // The middle of the next leaf to tear.
    Vec2 nextLeaf() const {
        const engine::Rect box = step->leaf[static_cast<std::size_t>(step->peelCount)]->boundingBox();
        return {box.midX(), box.midY()};
    }
    // A cob onto the board, and the leaves shown.
    void bring(int c) {
        h.drag(step->cob[static_cast<std::size_t>(c)]->position(), at(500, 250), 0.3f);
        h.advance(0.6f);
    }
    void swipe(Vec2 by) {
        const Vec2 from = nextLeaf();
        h.drag(from, from + by, 0.2f);
    }
    // Tears the next leaf the right way and waits for it to fall.
    void tearNext() {
        swipe(step->peelCount % 2 == 0 ? Vec2{-100, -100} : Vec2{100, -100});
        h.advance(1.05f);
    }
    // Counts since the events were last cleared, not since the step opened.
    int tears() const {
        const auto s = h.soundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), kTear));
    }
};

}  // namespace

TEST_P(CornPeeling, TheBoardTrayCobsAndLeavesStandWhereTheyBelongInTheirOrder) {
    EXPECT_EQ(step->board->position(), at(334, 192));
    EXPECT_EQ(step->tray->position(), at(907, 176));
    EXPECT_EQ(step->cob[0]->position(), at(856, 247));
    EXPECT_EQ(step->cob[1]->position(), at(994, 215));
    EXPECT_EQ(step->leftHint->position(), at(176, 194));
    EXPECT_FALSE(step->leftHint->isVisible());
    for (engine::Sprite* s : {step->bareCob, step->peeledCob[0], step->peeledCob[1]}) {
        EXPECT_EQ(s->position(), at(229, 223));
        EXPECT_FALSE(s->isVisible());
    }
    const Vec2 leafAt[8] = {{250, 59}, {212, 57}, {250, 56}, {210, 56},
                            {251, 57}, {207, 57}, {251, 58}, {208, 57}};
    for (int i = 0; i < kLeavesPerCob; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(step->leaf[i]->position(), at(leafAt[i].x, leafAt[i].y));
        // Left halves hang from their lower-right corner, right halves from their lower-left.
        EXPECT_EQ(step->leaf[i]->anchorPoint(), (i % 2 == 0 ? Vec2{1, 0} : Vec2{0, 0}));
        EXPECT_FALSE(step->leaf[i]->isVisible());
    }
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    // The leaves are stacked in reverse, with leaf 0 in front, so the one torn first is the one on
    // top. Leaves 6 and 7 lie behind the bare cob, the other six before it.
    const std::vector<engine::Node*> own = {
        step->background, step->board,   step->peeledCob[0], step->peeledCob[1], step->leaf[7], step->leaf[6],
        step->bareCob,    step->leaf[5], step->leaf[4],      step->leaf[3],      step->leaf[2], step->leaf[1],
        step->leaf[0],    step->tray,    step->leftHint,     step->cob[0],       step->cob[1]};
    ASSERT_GT(order.size(), own.size());
    EXPECT_EQ(std::vector<engine::Node*>(order.begin(), order.begin() + own.size()), own);
    // The finished cobs rest 100 to either side of the board's centre: 334 + 100 = 434 for the
    // first and 334 - 100 = 234 for the second.
    EXPECT_EQ(step->restPos[0], at(434, 192));
    EXPECT_EQ(step->restPos[1], at(234, 192));
}

TEST_P(CornPeeling, TheOpeningRingsNamesTheDishAndAsksForACob) {
    // The last cue starts at 3.4 s. The step must be open to touches by then, since that cue asks
    // for one.
    h.advance(3.5f);
    std::vector<std::pair<std::string, double>> timed;
    for (const auto& e : h.eventsOf("sfx"))
        timed.emplace_back(e["name"], e["t"]);
    EXPECT_EQ(timed,
              (std::vector<std::pair<std::string, double>>{
                  {"sfx/bell3.ogg", 0.3}, {"sfx/title_menu9.ogg", 1.0}, {"sfx/menu9_step1.ogg", 3.4}}));
    EXPECT_FALSE(step->frozen);
}

TEST_P(CornPeeling, ACobLetGoAnywhereGoesToTheBoardAndAFingerWithoutOneMovesNothing) {
    // A touch that begins off both cobs and sweeps over them carries nothing.
    h.drag(std::vector<Vec2>{at(600, 500), step->cob[0]->position(), step->cob[1]->position(), at(300, 200)},
           0.4f);
    EXPECT_EQ(step->cob[0]->position(), at(856, 247));
    EXPECT_EQ(step->cob[1]->position(), at(994, 215));
    EXPECT_EQ(step->stage, 1);

    h.clearEvents();
    h.down(step->cob[1]->position());
    EXPECT_EQ(step->pickedCorn, 1);
    EXPECT_EQ(step->cob[1]->texture(),
              engine::Sprite::create("gfx/SceneMenu9SpicyCornBBQStep1/Jagung1.png")->texture());
    h.move(at(1000, 300));
    EXPECT_EQ(step->cob[1]->position(), at(1000, 300));
    h.up(at(1000, 300));  // let go back over the tray
    EXPECT_EQ(step->stage, 2);
    EXPECT_FALSE(step->pickedCorn.has_value());
    EXPECT_EQ(step->cob[1]->tag(), Step::kUsed);
    h.advance(0.45f);
    EXPECT_FALSE(step->bareCob->isVisible());
    EXPECT_FALSE(step->leaf[0]->isVisible());
    h.advance(0.1f);
    EXPECT_EQ(step->cob[1]->position(), step->bareCob->position());
    EXPECT_FALSE(step->cob[1]->isVisible());
    EXPECT_TRUE(step->bareCob->isVisible());
    for (const engine::Sprite* l : step->leaf)
        EXPECT_TRUE(l->isVisible());
    const auto sounds = h.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/pindah.ogg"), 1);
    EXPECT_EQ(step->leftHint->tag(), Step::kUsed);
    // The used cob cannot be taken again.
    h.advance(0.1f);
    EXPECT_EQ(step->stage, 2);
}

TEST_P(CornPeeling, OnlyASwipeDownAndOutwardsFromTheNextLeafTearsIt) {
    bring(0);
    struct Case {
        const char* what;
        Vec2 from;  // from the next leaf's middle
        Vec2 by;
    };
    // One condition is broken at a time, for leaf 0, which needs a swipe to the left and down. The
    // last two rows show that one direction alone is not enough. An empty offset starts the swipe
    // at the middle of the leaf.
    const Case wrong[] = {
        {"starts off the leaf", {-300, 0}, {-100, -100}},
        {"goes up", {}, {-100, 100}},
        {"goes right", {}, {100, -100}},
        {"straight down", {}, {0, -100}},
        {"level to the left", {}, {-100, 0}},
    };
    for (const Case& c : wrong) {
        SCOPED_TRACE(c.what);
        const Vec2 from = nextLeaf() + c.from;
        h.drag(from, from + c.by, 0.2f);
        EXPECT_EQ(step->peelCount, 0);
        // A refused swipe must leave the leaf at rest, not just uncounted.
        EXPECT_FALSE(step->leaf[0]->hasRunningAction());
    }
    EXPECT_EQ(tears(), 0);

    h.clearEvents();
    swipe({-100, -100});
    EXPECT_EQ(step->peelCount, 1);
    EXPECT_EQ(tears(), 1);
    // The fall lasts just over half a second, so the leaf is caught near its final -135 degrees,
    // with 10 degrees allowed for the rest of the motion. By 0.55 s it is hidden, and its angle is
    // restored out of sight for the next cob.
    h.advance(0.5f);
    EXPECT_NEAR(step->leaf[0]->rotation(), -135, 10);  // falling to the lower left
    h.advance(0.05f);
    EXPECT_FALSE(step->leaf[0]->isVisible());
    h.advance(0.5f);
    EXPECT_NEAR(step->leaf[0]->rotation(), 0, 1e-3);  // turned back while hidden

    // A right leaf: down-left no longer tears; down-right does, the other way round.
    swipe({-100, -100});
    EXPECT_EQ(step->peelCount, 1);
    swipe({100, -100});
    EXPECT_EQ(step->peelCount, 2);
    h.advance(0.5f);
    EXPECT_NEAR(step->leaf[1]->rotation(), 135, 10);
}

TEST_P(CornPeeling, TheHintPointsForTheFirstCobOnlyUntilItsFirstLeafFalls) {
    bring(0);
    h.advance(0.55f);  // the hint shows at the end of its first round
    EXPECT_TRUE(step->leftHint->isVisible());
    EXPECT_TRUE(step->leftHint->hasRunningAction());
    tearNext();
    EXPECT_FALSE(step->leftHint->isVisible());
    EXPECT_FALSE(step->leftHint->hasRunningAction());
    for (int i = 1; i < kLeavesPerCob; ++i)
        tearNext();
    // Together with the wait inside the last tear, this covers the one second pause and the half
    // second slide of the peeled cob. Only then can the second cob be brought.
    h.advance(1.6f);
    bring(1);
    h.advance(1.0f);
    EXPECT_FALSE(step->leftHint->isVisible());
    EXPECT_FALSE(step->leftHint->hasRunningAction());
}

TEST_P(CornPeeling, AfterTheEighthLeafNothingIsTornUntilTheCobIsPutAside) {
    bring(0);
    for (int i = 0; i < kLeavesPerCob - 1; ++i)
        tearNext();
    // The last leaf is torn with a bare swipe. The helper used for the others waits 1.05 s, and by
    // then the count would be back at zero and the frozen state missed.
    swipe({100, -100});
    EXPECT_EQ(step->peelCount, kLeavesPerCob);
    EXPECT_TRUE(step->frozen);
    // The dialog's No thaws the step early; a swipe over the bare cob then finds no ninth
    // leaf and does nothing.
    step->ButtonMenuCallback(step->buttonMenu);
    step->ButtonNoCallback(step->buttonNo);
    ASSERT_FALSE(step->frozen);
    // The sounds of the eight real tears are cleared, so that any sound from the two swipes below
    // stands out.
    h.clearEvents();
    // The swipes start from the middle of the bare cob, since there is no next leaf to aim at.
    // Both directions are tried, so the refusal does not rest on which side a leaf would be on.
    for (Vec2 by : {Vec2{-100, -100}, Vec2{100, -100}})
        h.drag(at(229, 223), at(229, 223) + by, 0.2f);
    EXPECT_EQ(step->peelCount, kLeavesPerCob);
    EXPECT_FALSE(step->swipeArmed);
    EXPECT_EQ(tears(), 0);

    // The two swipes of 0.2 s each and this 0.6 s add up to the one second pause. It runs on even
    // though the dialog was opened and closed during it.
    h.advance(0.6f);  // 1 s after the eighth leaf
    EXPECT_EQ(step->peelCount, 0);
    EXPECT_EQ(step->stage, 1);
    EXPECT_FALSE(step->bareCob->isVisible());
    EXPECT_TRUE(step->peeledCob[0]->isVisible());
    EXPECT_FALSE(step->peeledCob[1]->isVisible());
    h.advance(0.55f);
    EXPECT_EQ(step->peeledCob[0]->position(), step->restPos[0]);
    EXPECT_FALSE(step->frozen);
    // One cob is done and one is still on the tray, so the step stays and waits in stage 1.
    EXPECT_EQ(step->goNext, 0);
    // The leaves are back at their angles for the next cob.
    for (const engine::Sprite* l : step->leaf)
        EXPECT_NEAR(l->rotation(), 0, 1e-3);
}

TEST_P(CornPeeling, TheSecondCobRestsBesideTheFirstAndTheStepGoesOnToTheGrill) {
    for (int c = 0; c < 2; ++c) {
        bring(c);
        for (int i = 0; i < kLeavesPerCob - 1; ++i)
            tearNext();
        // Index 7 is a right leaf, hence the swipe to the right. The wait of the usual helper is
        // left out again, so that the pause can be tested.
        swipe({100, -100});
        // Touches are refused for the second after the last leaf.
        h.advance(0.3f);
        // The press is made 0.3 s into the pause. The harness records whether a touch was claimed,
        // which is read before the lift adds another input.
        h.down(at(856, 247));
        EXPECT_FALSE(h.inputs().back().claimed);
        h.up(at(856, 247));
        if (c == 0) {
            // Lets the first cob reach its place, then clears the events so that the tears counted
            // at the end are those of the second cob alone.
            h.advance(1.3f);
            h.clearEvents();
        }
    }
    // With the 0.3 s above, this is 1.05 s after the last leaf: the pause is over and the step is
    // marked as finished. The grill opens only in the next half second, once the second cob has
    // slid to its place.
    h.advance(0.75f);
    EXPECT_EQ(step->goNext, 1);
    EXPECT_TRUE(step->peeledCob[1]->isVisible());
    EXPECT_TRUE(h.scenesOpened().empty());
    h.advance(0.5f);
    EXPECT_EQ(step->peeledCob[1]->position(), step->restPos[1]);
    EXPECT_EQ(step->peeledCob[0]->position(), step->restPos[0]);
    EXPECT_EQ(h.scenesOpened(), std::vector<std::string>{"StandIn:SceneMenu9SpicyCornBBQStep2"});
    EXPECT_EQ(tears(), kLeavesPerCob);  // those of the second cob
    // The game theme plays on into the grill.
    for (const auto& m : h.eventsOf("music"))
        EXPECT_NE(m["op"], "stop") << m.dump();
}

INSTANTIATE_TEST_SUITE_P(Screens, CornPeeling, ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));
