#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/input/MenuItem.h"
#include "engine/scene/ClippingNode.h"
#include "scenes/recipes/8/SceneMenu8GardenBBQStep1.h"
#include "tests/scenes/garden/GardenTestSupport.h"

using engine::Vec2;
using Step = SceneMenu8GardenBBQStep1;
using testsupport::GameHarness;

namespace {

// Drawing position of a node among its parent's children.
std::ptrdiff_t drawIndex(const engine::Node& n) {
    // The node must have a parent, as the pointer is used unchecked. A higher index is drawn
    // later, so in front of its siblings.
    const auto& kids = n.parent()->children();
    return std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == &n; }) -
           kids.begin();
}

// Counts over all that the harness has recorded; these tests clear nothing, so the opening's
// sounds are included.
std::ptrdiff_t played(const GameHarness& h, const std::string& name) {
    const auto sounds = h.soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), name);
}

class Cutting : public ::testing::Test {
protected:
    Cutting() { h.advance(1.6f); }  // plate, container and knife have come in

    gardentest::StandIn next = gardentest::standInFor<"SceneMenu8GardenBBQStep2">();
    gardentest::StandIn restaurant = gardentest::standInFor<"SceneRestaurant">();
    GameHarness h;
    Step* step = gardentest::open<Step>(h);

    engine::Sprite* line(int i) const { return step->cutLines[static_cast<std::size_t>(i)]; }
    void toBoard() {
        h.drag(step->plateIngredient->position(), step->board->position(), 0.3f);
        h.advance(1.05f);  // landed, lines shown
    }
    void cut(int i) {
        h.drag(step->knife->position(), line(i)->position(), 0.3f);
        // By then the chop is over, the knife is home and frozen is false again, so cuts can
        // follow one another directly.
        h.advance(2.25f);
    }
    void cutAll() {
        // The set of lines is taken once, at the start. That is enough, because stage changes when
        // the pieces drop into the container and not on the last cut.
        for (int i : Step::linesOf(step->stage))
            cut(i);
    }
    // Returns right after the drop without waiting, so that tests can look at the pieces in
    // flight.
    void intoContainer() { h.drag(step->boardIngredient->position(), step->containerBack->position(), 0.3f); }
    // One whole ingredient, ending when the next one may be picked up.
    void wholeStage() {
        toBoard();
        cutAll();
        intoContainer();
        // About 2 s for the pieces to drop and the container to leave, then about 1 s for the next
        // plate to slide in; until that slide ends the ingredient refuses to be picked up.
        h.advance(3.05f);
    }
};

}  // namespace

struct CutScreen {
    int windowHeight;
    float offsetY;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of CutScreen.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const CutScreen& c, std::ostream* os) { *os << "1136x" << c.windowHeight; }

// Does not build on Cutting, whose constructor advances 1.6 s and would so miss the positions
// before the slides.
class CuttingLayout : public ::testing::TestWithParam<CutScreen> {};

TEST_P(CuttingLayout, EverythingSitsInPlaceAfterTheOpeningSlides) {
    auto next = gardentest::standInFor<"SceneMenu8GardenBBQStep2">();
    GameHarness h(1136, GetParam().windowHeight);
    // The scene is built but not yet run, which keeps the starting positions readable. The step
    // pointer stays good after the move below, since the move hands over ownership of the same
    // nodes.
    auto scene = Step::scene();
    Step* step = static_cast<Step*>(scene->childByTag(1));
    const float oy = GetParam().offsetY;
    // At creation the plate is 700 right, the container 700 left, the knife 300 down.
    EXPECT_EQ(step->plate->position(), (Vec2{1000 + 700, 186 + oy}));
    EXPECT_EQ(step->containerBack->position(), (Vec2{144 - 700, 224 + oy}));
    EXPECT_EQ(step->knife->position(), (Vec2{170, 29 + oy - 300}));
    h.run(std::move(scene));
    h.advance(1.6f);
    EXPECT_EQ(step->plate->position(), (Vec2{1000, 186 + oy}));
    EXPECT_EQ(step->plateIngredient->position(), (Vec2{986, 205 + oy}));
    EXPECT_EQ(step->containerBack->position(), (Vec2{144, 224 + oy}));
    EXPECT_EQ(step->containerFront->position(), (Vec2{144, 194 + oy}));
    EXPECT_EQ(step->knife->position(), (Vec2{170, 29 + oy}));
    EXPECT_EQ(step->board->position(), (Vec2{570, 190 + oy}));
    EXPECT_EQ(step->boardIngredient->position(), (Vec2{564, 188 + oy}));
    EXPECT_FALSE(step->boardIngredient->isVisible());
    EXPECT_FALSE(step->shadow->isVisible());
    // An inverted window draws its content outside the stencil, so a visible mark in cutStencil
    // becomes a gap. That works for boardIngredient only as a child of this window.
    EXPECT_TRUE(step->cutWindow->isInverted());
    EXPECT_EQ(step->cutWindow->stencil(), step->cutStencil);
    EXPECT_EQ(step->boardIngredient->parent(), step->cutWindow);
    const float lineX[] = {570, 525, 615, 480, 570, 660};
    for (int i = 0; i < Step::kLines; ++i) {
        EXPECT_EQ(step->cutLines[static_cast<std::size_t>(i)]->position(), (Vec2{lineX[i], 190 + oy}));
        EXPECT_FALSE(step->cutLines[static_cast<std::size_t>(i)]->isVisible());
    }
    // Pepper pieces copy the corn layout; the mushroom piece lies where the board is.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(step->pieces[1][k]->position(), step->pieces[0][k]->position());
        EXPECT_EQ(step->pieces[1][k]->rotation(), step->pieces[0][k]->rotation());
    }
    EXPECT_EQ(step->pieces[0][3]->position(), (Vec2{620, 100 + oy}));
    EXPECT_EQ(step->pieces[2][0]->position(), step->board->position());
    EXPECT_EQ(step->pieces[4][2]->rotation(), 105);

    // Add order: board, container, shadow, window, lines, plate, knife, then the pieces
    // (corn, pepper, sausage, tomato for each k; mushroom last).
    std::vector<engine::Node*> own = {step->board, step->containerBack, step->containerFront, step->shadow,
                                      step->cutWindow};
    for (auto* l : step->cutLines)
        own.push_back(l);
    own.insert(own.end(), {step->plate, step->plateIngredient, step->knife});
    // The first index is the ingredient, and the counts differ: four pieces for 0 and 1, three for
    // 4, two for 3, one for 2. For k = 2, for example, pieces of 0, 1 and 4 are added but none of
    // 3.
    for (std::size_t k = 0; k < 4; ++k) {
        own.push_back(step->pieces[0][k]);
        own.push_back(step->pieces[1][k]);
        if (k < 3) own.push_back(step->pieces[4][k]);
        if (k < 2) own.push_back(step->pieces[3][k]);
    }
    own.push_back(step->pieces[2][0]);
    std::vector<engine::Node*> order;
    for (const auto& c : step->children())
        order.push_back(c.get());
    // Keeps the range taken below inside the vector; an ASSERT is needed because going on with too
    // few children would read past its end.
    ASSERT_GT(order.size(), own.size() + 1);
    EXPECT_EQ(order[0], step->background);
    EXPECT_EQ(std::vector<engine::Node*>(order.begin() + 1, order.begin() + 1 + own.size()), own);
}

INSTANTIATE_TEST_SUITE_P(Screens, CuttingLayout, ::testing::Values(CutScreen{640, 0}, CutScreen{768, 64}));

TEST_F(Cutting, TheVoiceCuesFollowTheOpening) {
    // A harness of its own, since the fixture's clock already stands at 1.6 s.
    GameHarness fresh;
    gardentest::open<Step>(fresh);
    fresh.advance(2.65f);
    EXPECT_EQ(fresh.soundsPlayed(),
              (std::vector<std::string>{"sfx/bahan_masuk.ogg", "sfx/bell3.ogg", "sfx/title_menu8.ogg"}));
    // The last cue is absent at 2.65 s and there at 2.75 s, which pins it to that tenth of a
    // second.
    fresh.advance(0.1f);
    EXPECT_EQ(fresh.soundsPlayed().back(), "sfx/menu8_step1.ogg");
}

TEST_F(Cutting, AMissedBoardGlidesHomeAndCanBeDraggedAgain) {
    const Vec2 home = step->plateIngredient->position();
    h.drag(home, {900, 500}, 0.2f);
    EXPECT_EQ(step->phase, Step::kToBoard);
    // The glide lasts about half a second: at 0.25 s the ingredient is on its way, at 0.55 s it is
    // home.
    h.advance(0.25f);
    EXPECT_NE(step->plateIngredient->position(), home) << "it glides, it does not jump";
    h.advance(0.3f);
    EXPECT_EQ(step->plateIngredient->position(), home);
    toBoard();
    EXPECT_EQ(step->phase, Step::kCutting);
}

TEST_F(Cutting, TheIngredientLandsAndItsLinesShowASecondLater) {
    h.drag(step->plateIngredient->position(), step->board->position(), 0.3f);
    // The phase changes on release, before the ingredient has landed, so the phase alone must not
    // permit a cut; the line has to be visible too.
    EXPECT_EQ(step->phase, Step::kCutting);
    // A knife on a line before it shows does not cut.
    h.drag(step->knife->position(), line(4)->position(), 0.3f);
    // A cut would freeze the scene at once, so false here means that the drop was refused.
    EXPECT_FALSE(step->frozen);
    EXPECT_TRUE(step->knife->hasRunningAction()) << "it goes home";
    h.advance(0.55f);
    EXPECT_FALSE(step->plateIngredient->isVisible());
    EXPECT_TRUE(step->boardIngredient->isVisible());
    EXPECT_TRUE(step->shadow->isVisible());
    EXPECT_FALSE(line(3)->isVisible());
    h.advance(0.5f);
    for (int i : {3, 4, 5})
        EXPECT_TRUE(line(i)->isVisible()) << i;
    for (int i : {0, 1, 2})
        EXPECT_FALSE(line(i)->isVisible()) << i;
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/menu8_step1.ogg");
    EXPECT_EQ(played(h, "sfx/pindah.ogg"), 1);
}

TEST_F(Cutting, AKnifePickedEarlyGlidesHomeSpinningThenStandsStraight) {
    const Vec2 home = step->knife->position();
    h.drag(home, {560, 300}, 0.2f);
    EXPECT_EQ(step->knife->localZOrder(), 1);
    EXPECT_GT(step->knife->contentSize().height, step->knife->contentSize().width)
        << "the upright knife in hand";
    h.advance(0.25f);
    // Halfway home the knife is at a slant. On arrival the angle is back at 0 and the picture is
    // the lying one again; if only one of the two changed, the knife would rest askew.
    EXPECT_GT(step->knife->rotation(), 20);
    EXPECT_LT(step->knife->rotation(), 70);
    h.advance(0.3f);
    EXPECT_EQ(step->knife->position(), home);
    EXPECT_EQ(step->knife->rotation(), 0);
    EXPECT_GT(step->knife->contentSize().width, step->knife->contentSize().height) << "lying down again";
    EXPECT_EQ(step->knife->localZOrder(), 1) << "it stays in front once picked";
}

TEST_F(Cutting, ACutChopsForTwoSecondsAndOpensAGapAsTheChoppingEnds) {
    toBoard();
    const Vec2 home = step->knife->position();
    h.drag(home, line(4)->position() + Vec2{20, 40}, 0.3f);
    EXPECT_TRUE(step->frozen);
    EXPECT_FALSE(line(4)->isVisible());
    ASSERT_EQ(step->cutStencil->childCount(), 1u);
    const engine::Node* mark = step->cutStencil->children()[0].get();
    EXPECT_EQ(mark->position(), line(4)->position());
    EXPECT_FLOAT_EQ(mark->scaleY(), 1.25f);
    EXPECT_FALSE(mark->isVisible());
    h.advance(0.5f);
    EXPECT_EQ(step->knife->positionX(), line(4)->positionX());
    EXPECT_NEAR(step->knife->positionY(), line(4)->positionY(), 10.0f) << "chopping over the line";
    h.advance(1.25f);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(played(h, "sfx/potong_pisang.ogg"), 1);
    // Three chops of 10 down and 25 up, then home in half a second, a quarter turn on the way.
    h.advance(0.2f);
    const Vec2 chopped = line(4)->position() + Vec2{0, -45};
    const float way = (step->knife->position() - chopped).length() / (home - chopped).length();
    EXPECT_GT(way, 0.2f);
    EXPECT_LT(way, 0.8f);
    EXPECT_NEAR(step->knife->rotation(), 90 * way, 0.5f);
    h.advance(0.3f);
    EXPECT_FALSE(step->frozen);
    EXPECT_EQ(step->knife->position(), home);
    EXPECT_EQ(step->knife->rotation(), 0);
    EXPECT_EQ(step->phase, Step::kCutting) << "two lines still to cut";
}

TEST_F(Cutting, AKnifeOverTwoLinesCutsTheFirstInTableOrder) {
    toBoard();
    h.down(step->knife->position());
    step->knife->setScaleX(3);  // a blade wide enough to reach lines 3 and 4 at once
    h.move({525, step->board->positionY()});
    h.up({525, step->board->positionY()});
    EXPECT_FALSE(line(3)->isVisible());
    EXPECT_TRUE(line(4)->isVisible());
}

TEST_F(Cutting, PiecesMoveOnlyAfterTheLastCutAndKeepTheirOffsetsToTheReference) {
    toBoard();
    cut(3);
    cut(4);
    // Not done through cut(), whose wait would hide that the phase changes on release while the
    // chop is still running.
    h.drag(step->knife->position(), line(5)->position(), 0.3f);
    EXPECT_EQ(step->phase, Step::kToContainer);
    // Refused while the last chop runs.
    h.down(step->boardIngredient->position());
    EXPECT_FALSE(step->draggingItem);
    h.up(step->boardIngredient->position());
    h.advance(2.25f);

    const auto& corn = step->piecesOf(0);
    std::vector<Vec2> offsets;
    for (auto* p : corn)
        offsets.push_back(p->position() - corn.back()->position());
    const Vec2 start = step->boardIngredient->position();
    h.down(start);
    EXPECT_TRUE(step->draggingItem);
    EXPECT_FALSE(step->boardIngredient->isVisible());
    EXPECT_FALSE(step->shadow->isVisible());
    EXPECT_EQ(step->cutStencil->childCount(), 0u);
    h.move({700, 450});
    for (std::size_t i = 0; i < corn.size(); ++i) {
        EXPECT_TRUE(corn[i]->isVisible());
        EXPECT_EQ(corn[i]->localZOrder(), 1);
        EXPECT_EQ(corn[i]->position(), (Vec2{700, 450} + offsets[i])) << i;
    }
    // Beside the container: back onto the board around the ingredient's place, at once.
    h.up({700, 450});
    // The last piece returns to the ingredient's place and not to its own first position, so the
    // group lies where the next pick is expected.
    for (std::size_t i = 0; i < corn.size(); ++i)
        EXPECT_EQ(corn[i]->position(), start + offsets[i]) << i;
    EXPECT_EQ(step->stage, 0);
    // And it can be picked again from there.
    h.down(start);
    EXPECT_TRUE(step->draggingItem);
    h.up(start);
}

TEST_F(Cutting, PiecesArcIntoTheContainerAndTheNextIngredientArrivesTwoSecondsLater) {
    toBoard();
    cutAll();
    intoContainer();
    EXPECT_EQ(step->stage, 1);
    EXPECT_TRUE(step->frozen);
    // kDone marks the ingredient as used up while its pieces fall; it turns kFresh again about a
    // second later, when the board is cleared.
    EXPECT_EQ(step->boardIngredient->tag(), Step::kDone);
    const auto& corn = step->piecesOf(0);
    // A copy, as the container slides 700 to the left later and the pieces are compared with where
    // it stood.
    const Vec2 bowl = step->containerBack->position();
    h.advance(0.5f);
    EXPECT_GT(corn.back()->positionY(), bowl.y + 90) << "over the rim";
    EXPECT_GT(drawIndex(*step->containerFront), drawIndex(*corn.front())) << "the front re-sorted over them";
    h.advance(0.45f);
    EXPECT_NEAR(corn.back()->positionY(), bowl.y, 10.0f) << "dropped in";
    h.advance(0.1f);
    EXPECT_EQ(h.soundsPlayed().back(), "sfx/bahan_masuk.ogg");
    EXPECT_EQ(played(h, "sfx/jatuh.ogg"), 1);
    EXPECT_EQ(step->boardIngredient->tag(), Step::kFresh);
    h.advance(1.05f);
    EXPECT_EQ(corn.back()->position(), (bowl - Vec2{700, 0})) << "the pieces leave with the container";
    EXPECT_FALSE(step->frozen);
    EXPECT_EQ(step->phase, Step::kToBoard);
    // The pepper arrives: it can be picked only when its slide has ended.
    h.down(step->plateIngredient->position());
    // The scene is no longer frozen at this point, so it is the running slide that refuses the
    // pick.
    EXPECT_FALSE(step->draggingItem);
    h.up(step->plateIngredient->position());
    EXPECT_TRUE(h.runUntil([&] { return !step->plateIngredient->hasRunningAction(); }, 1.1f));
    EXPECT_EQ(step->plateIngredient->position(), step->getPosBahanPiring(1));
    EXPECT_EQ(step->containerBack->position(), bowl);
    h.drag(step->plateIngredient->position(), step->board->position(), 0.3f);
    EXPECT_EQ(step->phase, Step::kCutting);
    h.advance(1.05f);
    // The pepper's outer lines moved 15 towards the middle.
    EXPECT_EQ(line(3)->positionX(), 495);
    EXPECT_EQ(line(5)->positionX(), 645);
}

TEST_F(Cutting, EachStageNeedsItsOwnCutsAndDropsWithItsShift) {
    struct Expect {
        std::size_t cuts;
        Vec2 shift;
    };
    // One row per stage, so the table must have as many rows as kStages. The shift is where the
    // last piece drops relative to the container: in stage 3, from x 144, it ends at 144 + 40 -
    // 700 = -516.
    const Expect table[] = {{3, {0, 0}}, {3, {0, 0}}, {1, {0, 0}}, {1, {40, 0}}, {2, {50, 0}}};
    for (int s = 0; s < Step::kStages; ++s) {
        ASSERT_EQ(step->stage, s);
        EXPECT_EQ(Step::linesOf(s).size(), table[s].cuts);
        const Vec2 bowl = step->containerBack->position();
        wholeStage();
        // The pieces left 700 to the left with the container, from where they dropped.
        EXPECT_EQ(step->piecesOf(s).back()->position(), (bowl + table[s].shift - Vec2{700, 0})) << s;
    }
    EXPECT_EQ(step->goNext, 1);
}

TEST_F(Cutting, EachIngredientWaitsOnThePlateAndLandsOnTheBoardWhereItsStageSays) {
    struct Stage {
        Vec2 plate, board;
        std::optional<Vec2> shadow;
    };
    const Stage table[] = {
        {{986, 205}, {564, 188}, Vec2{564, 188}}, {{997, 225}, {542, 214}, Vec2{541, 206}},
        {{989, 200}, {564, 200}, std::nullopt},   {{989, 204}, {569, 227}, Vec2{564, 220}},
        {{989, 204}, {568, 199}, Vec2{568, 192}},
    };
    for (int s = 0; s < Step::kStages; ++s) {
        SCOPED_TRACE(s);
        const Stage& row = table[s];
        EXPECT_EQ(step->plateIngredient->position(), row.plate);
        // Half a second from the plate to the board.
        h.drag(step->plateIngredient->position(), step->board->position(), 0.3f);
        h.advance(0.45f);
        EXPECT_TRUE(step->plateIngredient->isVisible());
        EXPECT_FALSE(step->boardIngredient->isVisible());
        h.advance(0.1f);
        EXPECT_FALSE(step->plateIngredient->isVisible());
        h.advance(0.5f);
        EXPECT_TRUE(step->boardIngredient->isVisible());
        EXPECT_EQ(step->boardIngredient->position(), row.board);
        EXPECT_EQ(step->shadow->isVisible(), row.shadow.has_value());
        if (row.shadow) {
            EXPECT_EQ(step->shadow->position(), *row.shadow);
        }
        cutAll();
        intoContainer();
        h.advance(3.05f);
    }
}

TEST_F(Cutting, NoStageRuleRunsDuringTheStageChangeEvenAfterTheDialogsNo) {
    wholeStage();  // corn done, pepper on its plate
    toBoard();
    cutAll();
    intoContainer();
    ASSERT_EQ(step->stage, 2);
    // The dialog's No thaws the scene while the pepper pieces still drop.
    step->ButtonMenuCallback(step->buttonMenu);
    // No clears frozen in the middle of the drop, so from here on that flag no longer keeps the
    // stage's rules out.
    step->ButtonNoCallback(step->buttonNo);
    EXPECT_FALSE(step->frozen);
    h.advance(1.2f);  // past clearStage, which re-tags the ingredient fresh
    // Between clearing the board at about 1 s and the end of the change at about 2 s, the
    // ingredient is tagged fresh and the scene is thawed, yet stage already names the mushroom. A
    // pick allowed now would show its pieces too early.
    h.down(step->boardIngredient->position());
    h.move({300, 300});
    h.up({300, 300});
    for (auto* p : step->piecesOf(2))
        EXPECT_FALSE(p->isVisible()) << "the mushroom is not on the board yet";
    EXPECT_EQ(step->stage, 2);
    h.advance(1.0f);
    EXPECT_EQ(step->phase, Step::kToBoard);
}

TEST_F(Cutting, AfterTheFifthIngredientNothingReactsAndStepTwoOpensTwoSecondsLater) {
    for (int s = 0; s < 4; ++s)
        wholeStage();
    // Spelled out instead of calling wholeStage, whose 3.05 s wait would run past the scene change
    // 2 s after the drop.
    toBoard();
    cutAll();
    intoContainer();
    EXPECT_EQ(step->stage, 5);
    EXPECT_EQ(step->goNext, 1);
    const double dropped = h.time();
    step->ButtonMenuCallback(step->buttonMenu);
    // Closing the dialog thaws the scene again, so the press below tests that a finished step
    // stays inert even without the freeze.
    step->ButtonNoCallback(step->buttonNo);
    h.advance(1.2f);
    h.down(step->boardIngredient->position());  // no stage 5 to pick pieces from
    h.up(step->boardIngredient->position());
    EXPECT_TRUE(
        h.runUntil([&] { return h.scenesOpened().back() == "StandIn:SceneMenu8GardenBBQStep2"; }, 3.0f));
    EXPECT_NEAR(h.time() - dropped, 2.0, 0.1);
    const auto opened = h.scenesOpened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "StandIn:SceneRestaurant"), 0);
}
