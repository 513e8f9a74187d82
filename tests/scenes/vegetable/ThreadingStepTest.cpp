#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomVar.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/recipes/1/SceneMenu1MixVegetableBBQStep1.h"
#include "tests/scenes/plating/PlatingTestSupport.h"
#include "tests/scenes/sausage/SausageTestSupport.h"
#include "tests/support/game/Placed.h"

using engine::Sprite;
using engine::Vec2;
using Step = SceneMenu1MixVegetableBBQStep1;
using platingtest::imageOf;
using testsupport::GameHarness;

namespace {

constexpr const char* kFolder = "gfx/SceneMenu1MixVegetableBBQStep1/";

std::string image(const char* name) { return std::string(kFolder) + name; }

// Where a drop lands squarely on stick s, and a spot on the bare table.
Vec2 onStick(const Step& step, int s) { return step.stick[s]->position() + Vec2{0, 60}; }

class ThreadingStep : public ::testing::Test {
protected:
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu1MixVegetableBBQStep2">();
    sausagetest::StandIn restaurant = sausagetest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = sausagetest::open<Step>(h);

    // Picks the piece up where it rests and lets go at `to`.
    void dropAt(const Sprite* piece, Vec2 to) {
        // The centre is read at this moment, so a piece in flight is touched where it is now and
        // not where it started.
        h.down(GameHarness::centreOf(*piece));
        h.move(to);
        h.up(to);
    }
    Sprite* freePiece(int code) const { return step->pieceOnTable(code); }
    // Threads code onto stick s and lets the piece finish flying.
    void thread(int code, int s) {
        // Needs a piece of this code still on the table, because the result of the lookup is
        // dereferenced.
        dropAt(freePiece(code), onStick(*step, s));
        // Outlasts the 0.5 s flight but not the slide after it. A caller that checks resting
        // places has to advance further.
        h.advance(0.6f);
    }
};

}  // namespace

// --- layout ------------------------------------------------------------------------------

struct ScreenCase {
    int windowHeight;
    // Half of the height beyond 640: a 768 window gives (768 - 640) / 2 = 64.
    float offsetY;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

// Does not build on ThreadingStep, whose harness has a fixed size; each case here makes its own
// harness at the window height under test.
class ThreadingLayout : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ThreadingLayout, PlacesTheTableWithOffsetYAndKeepsTheSlotsHiddenInAnInvertedClip) {
    sausagetest::StandIn next = sausagetest::standInFor<"SceneMenu1MixVegetableBBQStep2">();
    GameHarness h(1136, GetParam().windowHeight);
    Step* step = sausagetest::open<Step>(h);
    const float oy = GetParam().offsetY;
    EXPECT_EQ(step->tablecloth->position(), (Vec2{263, 183 + oy}));
    EXPECT_EQ(step->stick[0]->position(), (Vec2{181, 191 + oy}));
    EXPECT_EQ(step->stick[1]->position(), (Vec2{353, 191 + oy}));
    EXPECT_EQ(step->stickFront[1]->position(), (Vec2{353, 58 + oy}));
    EXPECT_EQ(step->stickFront[0]->localZOrder(), 6);
    EXPECT_EQ(step->plates[3]->position(), (Vec2{964, 264 + oy}));
    EXPECT_EQ(step->broccoli[1]->position(), (Vec2{635, 123 + oy}));
    EXPECT_EQ(step->paprika[0]->position(), (Vec2{788, 123 + oy}));
    EXPECT_EQ(step->cucumber[1]->position(), (Vec2{1061, 122 + oy}));
    EXPECT_EQ(step->potato[0]->position(), (Vec2{928, 278 + oy}));
    EXPECT_EQ(step->corn[3]->position(), (Vec2{724, 251 + oy}));
    EXPECT_EQ(step->bowlFront->position(), (Vec2{718, 271 + oy}));
    EXPECT_EQ(step->holeSource->position(), (Vec2{353, 140 + oy}));
    EXPECT_FALSE(step->holeSource->isVisible());
    EXPECT_EQ(step->skewerTopY[0], 90 + oy);

    EXPECT_TRUE(step->threadingClip->isInverted());
    EXPECT_FLOAT_EQ(step->threadingClip->alphaThreshold(), 0.05f);
    ASSERT_EQ(step->threadingClip->childCount(), 12u);
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 6; ++k) {
            const Sprite* slot = step->slots[s][k];
            EXPECT_EQ(slot->parent(), step->threadingClip);
            EXPECT_EQ(step->threadingClip->children()[static_cast<std::size_t>(6 * s + k)].get(), slot);
            EXPECT_FALSE(slot->isVisible());
            EXPECT_EQ(slot->position(), (Vec2{s == 0 ? 181.0f : 353.0f, 425 + oy}));
        }
    }
    // Drawn in the order of adding: the clip over the sticks, the corn between the bowl's
    // two halves.
    const auto& kids = step->children();
    const auto at = [&](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& c) { return c.get() == n; }) -
               kids.begin();
    };
    EXPECT_LT(at(step->stick[1]), at(step->threadingClip));
    EXPECT_LT(at(step->threadingClip), at(step->plates[0]));
    EXPECT_LT(at(step->bowlBack), at(step->corn[0]));
    EXPECT_LT(at(step->corn[3]), at(step->bowlFront));
    // Every piece rests clear of both sticks.
    for (const auto* group : {&step->broccoli, &step->paprika, &step->cucumber, &step->potato})
        for (const Sprite* p : *group)
            for (const Sprite* st : step->stick)
                EXPECT_FALSE(p->boundingBox().intersectsRect(st->boundingBox()));

    // The rest of the table: each piece of a pair, the plates and the bowl.
    const std::string d = kFolder;
    using testsupport::Placed;
    testsupport::expectPlaced(*step,
                              {
                                  {d + "TusukSate2.png", {181, 58}, 1, true, Placed::kAnyZ},
                                  {d + "Piring1.png", {603, 115}},
                                  {d + "Piring2.png", {814, 109}},
                                  {d + "Piring1.png", {1021, 111}},
                                  {d + "ItemBrokoliPiring.png", {572, 140}},
                                  {d + "ItemPaprikaPiring.png", {831, 118}},
                                  {d + "ItemTimunPiring.png", {981, 120}},
                                  {d + "ItemKentang.png", {996, 271}},
                                  {d + "MangkokBelakang.png", {718, 307}},
                                  {d + "ItemJagung.png", {721, 324}},
                                  {d + "ItemJagung.png", {653, 295}},
                                  {d + "ItemJagung.png", {783, 295}},
                              },
                              oy);
}

INSTANTIATE_TEST_SUITE_P(Screens, ThreadingLayout,
                         ::testing::Values(ScreenCase{640, 0}, ScreenCase{768, 64}));

TEST_F(ThreadingStep, SpeaksBellTitleAndTwoInstructionsOverAGameTheme) {
    h.advance(7.5f);
    std::vector<std::pair<std::string, double>> cues;
    for (const auto& e : h.eventsOf("sfx"))
        cues.emplace_back(e["name"], e["t"]);
    // An assertion that ends the test, because the loop below reads four entries.
    ASSERT_EQ(cues.size(), 4u);
    const std::pair<const char*, double> want[] = {{"sfx/bell3.ogg", 0.3},
                                                   {"sfx/title_menu1.ogg", 1.0},
                                                   {"sfx/menu1_step1.ogg", 3.7},
                                                   {"sfx/menu1_step1add.ogg", 7.2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cues[i].first, want[i].first);
        // Times are compared relative to the bell, so the moment the scene opened drops out: the
        // title is due 1.0 - 0.3 = 0.7 s after it. The tolerance is a little over one frame of
        // 1/60 s.
        EXPECT_NEAR(cues[i].second - cues[0].second, want[i].second - 0.3, 0.02) << want[i].first;
    }
    const auto music = h.eventsOf("music");
    ASSERT_FALSE(music.empty());
    // Only the start of the name is compared, so the test does not depend on which gameplay track
    // is playing.
    EXPECT_TRUE(music.back()["name"].get<std::string>().starts_with("sfx/gameplay"));
    EXPECT_EQ(h.javaCalls(), (std::vector<std::string>{"logEvent"}));
}

// --- picking up --------------------------------------------------------------------------

TEST_F(ThreadingStep, PickedBroccoliAndPaprikaLeaveTheirPlatesThePotatoKeepsItsLook) {
    // The image expected while the piece is held and the one after a miss. They differ for
    // broccoli and paprika and are the same for potato and cucumber.
    struct Case {
        Sprite* piece;
        const char* inHand;
        const char* back;
    };
    for (const Case& c : {Case{step->broccoli[0], "ItemBrokoli.png", "ItemBrokoliPiring.png"},
                          Case{step->paprika[1], "ItemPaprika.png", "ItemPaprikaPiring.png"},
                          Case{step->potato[0], "ItemKentang.png", "ItemKentang.png"},
                          Case{step->cucumber[1], "ItemTimunPiring.png", "ItemTimunPiring.png"}}) {
        const Vec2 home = c.piece->position();
        h.down(GameHarness::centreOf(*c.piece));
        // Image and z order change on the touch itself, before any move.
        EXPECT_EQ(imageOf(*c.piece), image(c.inHand));
        EXPECT_EQ(c.piece->localZOrder(), 6);
        h.move({450, 560});
        EXPECT_EQ(c.piece->position(), (Vec2{450, 560}));
        h.up({450, 560});
        // A miss jumps back at once, on its plate again.
        EXPECT_EQ(c.piece->position(), home);
        // Without this check a piece that had only begun an animation close to home could be
        // mistaken for one that jumped.
        EXPECT_FALSE(c.piece->hasRunningAction());
        EXPECT_EQ(imageOf(*c.piece), image(c.back));
    }
}

TEST_F(ThreadingStep, AMissedCornGoesBackIntoTheBowlBehindItsFront) {
    Sprite* c = step->corn[1];
    const Vec2 home = c->position();
    dropAt(c, {450, 560});
    EXPECT_EQ(c->position(), home);
    // Back at z 0 the corn no longer stands out by z order, so its place among the children is
    // checked as well.
    EXPECT_EQ(c->localZOrder(), 0);
    const auto& kids = step->children();
    const auto at = [&](const engine::Node* n) {
        return std::find_if(kids.begin(), kids.end(), [n](const auto& k) { return k.get() == n; }) -
               kids.begin();
    };
    EXPECT_LT(at(c), at(step->bowlFront));
}

TEST_F(ThreadingStep, ATouchOnNothingMovesNothingAndFlyingOrThreadedPiecesCannotBePicked) {
    const Vec2 potatoHome = step->potato[0]->position();
    // The touch starts on the bare table, crosses the potato and ends on a stick. A piece is
    // chosen when the finger goes down, so passing over one must not pick it up.
    h.down({450, 560});
    h.move(GameHarness::centreOf(*step->potato[0]) + Vec2{5, 5});
    h.up(onStick(*step, 0));
    EXPECT_EQ(step->potato[0]->position(), potatoHome);
    EXPECT_EQ(step->skewerCount[0], 0);

    Sprite* flying = step->potato[0];
    dropAt(flying, onStick(*step, 0));
    // Guards the next drop, which proves something only while the piece is still in the air.
    ASSERT_TRUE(flying->hasRunningAction());
    dropAt(flying, {450, 560});
    EXPECT_EQ(step->skewerCount[0], 1);
    EXPECT_NE(flying->position(), (Vec2{450, 560}));
    h.advance(0.6f);
    // The table sprite vanishes after its flight; from then on the slot in the clip shows the
    // piece.
    EXPECT_FALSE(flying->isVisible());
    // Hidden for good: a touch where it vanished picks nothing.
    dropAt(flying, onStick(*step, 1));
    EXPECT_EQ(step->skewerCount[1], 0);
}

// --- where a drop goes ------------------------------------------------------------------

struct DropCase {
    // Also becomes part of the test name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    std::vector<std::pair<int, int>> before;  // (code, stick) threaded first
    int code;
    int stick;   // dropped squarely on this stick; -1: over both at once
    int landed;  // stick it goes to, -1 back home
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class ThreadingDrops : public ThreadingStep, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ThreadingDrops, ARefusedPieceTriesTheOtherStickThenGoesHome) {
    const DropCase& c = GetParam();
    for (auto [code, s] : c.before)
        thread(code, s);
    // A copy taken after the preparation, so that the checks measure the effect of this one drop.
    const std::array<int, 2> before = step->skewerCount;
    Sprite* piece = freePiece(c.code);
    ASSERT_NE(piece, nullptr);
    const Vec2 home = piece->position();
    if (c.stick >= 0) {
        dropAt(piece, onStick(*step, c.stick));
    } else {
        // Wide enough to lie over both sticks.
        piece->setScale(4);
        // The x is midway between the sticks, (181 + 353) / 2 = 267, and the y is about the height
        // onStick uses, 191 + 60.
        dropAt(piece, {267, static_cast<float>(step->offsetY) + 250});
    }
    if (c.landed < 0) {
        // A refusal leaves no trace: both counts, the position and the tag stay as they were,
        // without waiting for any animation.
        EXPECT_EQ(step->skewerCount, before);
        EXPECT_EQ(piece->position(), home);
        EXPECT_NE(piece->tag(), scenes::Threading::kThreaded);
        return;
    }
    const int s = c.landed;
    EXPECT_EQ(step->skewerCount[s], before[s] + 1);
    EXPECT_EQ(step->skewerCount[1 - s], before[1 - s]);
    // The next free place of that stick. With one corn already on stick 1, the second is stored at
    // 6 * 1 + 1 = 7.
    EXPECT_EQ(CustomVar::urutanSate[6 * s + before[s]], c.code);
    EXPECT_EQ(piece->tag(), scenes::Threading::kThreaded);
}

// The cases pin the limits per stick: a second broccoli or cucumber and a third corn are refused.
// Over both sticks the left is tried first, then the right; over one full stick alone there is
// nothing else to try.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadingDrops,
    ::testing::Values(
        DropCase{"firstOnItsStick", {}, Step::kPotato, 1, 1},
        DropCase{
            "secondBroccoliOverItsFullStickAloneGoesHome", {{Step::kBroccoli, 0}}, Step::kBroccoli, 0, -1},
        DropCase{
            "thirdCornOverBothGoesToTheOtherStick", {{Step::kCorn, 0}, {Step::kCorn, 0}}, Step::kCorn, -1, 1},
        DropCase{"thirdCornOverItsFullStickAloneGoesHome",
                 {{Step::kCorn, 1}, {Step::kCorn, 1}},
                 Step::kCorn,
                 1,
                 -1},
        DropCase{"secondCornStillFits", {{Step::kCorn, 1}}, Step::kCorn, 1, 1},
        DropCase{"overBothSticksTheLeftOneFirst", {}, Step::kCucumber, -1, 0},
        DropCase{"overBothLeftFullOfItGoesRight", {{Step::kCucumber, 0}}, Step::kCucumber, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- threading ---------------------------------------------------------------------------

TEST_F(ThreadingStep, AThreadedPieceSlidesDownItsStickThroughAHoleAndClicksIntoPlace) {
    Sprite* piece = step->broccoli[1];
    dropAt(piece, onStick(*step, 1));
    const double dropped = h.time();
    Sprite* slot = step->slots[1][0];
    // The slot takes over the look at the drop, while the table sprite is still flying.
    EXPECT_EQ(slot->texture(), piece->texture());
    EXPECT_EQ(imageOf(*slot), image("ItemBrokoli.png"));
    EXPECT_EQ(slot->localZOrder(), 5);
    // Raised from 90 to 125 at the drop, not on arrival, so a following piece can be given its
    // place while this one is still moving.
    EXPECT_EQ(step->skewerTopY[1], 125);
    engine::Node* stencil = step->threadingClip->stencil();
    ASSERT_EQ(stencil->childCount(), 1u);
    // The hole starts with the slot, which waits at y 425: 425 - 10 = 415.
    const auto* hole = static_cast<const Sprite*>(stencil->children()[0].get());
    EXPECT_EQ(hole->texture(), step->holeSource->texture());
    // Broccoli is pierced 10 below its centre.
    EXPECT_EQ(hole->position(), (Vec2{353, 415}));

    // The empty check comes first because back() on an empty list is undefined.
    ASSERT_TRUE(h.runUntil(
        [&] { return !h.eventsOf("sfx").empty() && h.soundsPlayed().back() == "sfx/pindah.ogg"; }, 2.0f));
    // The flight (0.5 s) and the first piece's slide (0.9 s).
    EXPECT_NEAR(h.time() - dropped, 1.4, 0.04);
    EXPECT_EQ(slot->position(), (Vec2{353, 125}));
    // The hole is gone once the slide ends, so holes do not pile up in the stencil.
    EXPECT_EQ(stencil->childCount(), 0u);
    EXPECT_FALSE(piece->isVisible());

    // The second piece rests 35 higher, slides 0.1 s less and draws under the first.
    thread(Step::kCorn, 1);
    // Together with the 0.6 s inside thread this makes 1.6 s, enough for 0.5 s of flight and 0.8 s
    // of slide.
    h.advance(1.0f);
    EXPECT_EQ(step->slots[1][1]->position(), (Vec2{353, 160}));
    EXPECT_EQ(step->slots[1][1]->localZOrder(), 4);
}

TEST_F(ThreadingStep, TwelvePiecesRewriteTheWholeOrderAndCloseOnceASecondAfterTheLast) {
    // Six codes for each stick, and each six holds two corns and one of every other kind, so no
    // drop is refused.
    const std::array<int, 12> order = {Step::kPaprika, Step::kCorn,     Step::kCucumber, Step::kBroccoli,
                                       Step::kPotato,  Step::kCorn,     Step::kCorn,     Step::kCucumber,
                                       Step::kCorn,    Step::kBroccoli, Step::kPaprika,  Step::kPotato};
    // The array is global and may hold values from an earlier test. Filling it makes the
    // comparison at the end depend on this run's writes.
    std::fill(std::begin(CustomVar::urutanSate), std::end(CustomVar::urutanSate), 9);
    for (int i = 0; i < 11; ++i)
        thread(order[static_cast<std::size_t>(i)], i < 6 ? 0 : 1);
    // Dropped without the wait in thread, since the closing is timed from this release.
    dropAt(freePiece(order[11]), onStick(*step, 1));
    const double last = h.time();
    EXPECT_EQ(step->goNext, 1);
    // Touches that end before the closing must not ask for it again.
    h.tap({450, 560});
    h.tap({450, 560});
    // Every piece rests in its place while the step still runs.
    h.advance(0.85f);
    // The two taps took four frames, about 0.07 s, so this is some 0.92 s after the drop: late
    // enough for the last slide, but short of the closing at 1.0 s.
    ASSERT_FALSE(step->frozen);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(step->slots[s][k]->positionY(), 125 + 35.0f * static_cast<float>(k));
    ASSERT_TRUE(h.runUntil([&] { return step->frozen; }, 1.0f));
    EXPECT_NEAR(h.time() - last, 1.0, 0.04);
    // Leaves time for a second opening to show up, so the count of one below means something.
    h.advance(2.0f);
    const auto opened = h.scenesOpened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), std::string("StandIn:SceneMenu1MixVegetableBBQStep2")),
              1);

    // Stick 0 was filled first, so places 0 to 5 and then 6 to 11 match the order of threading.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(CustomVar::urutanSate[i], order[static_cast<std::size_t>(i)]) << "place " << i;
}
